/*
 * The developer test window drawn with Qt widgets, built around a cConvertTest that it creates
 * with itself as the view. The constructor makes the logic first, then builds the controls, runs
 * Load and shows the state. Each menu and tree event is passed to the logic through Guard, and the
 * logic calls back Refresh, SetBusy, SearchSource and ShowProgress. Refresh rebuilds the controls
 * from State() with refreshing_ set, so that the ticks it writes are not sent back as user
 * changes. Unload runs at most once: on an accepted close, or else in the destructor.
 */
#include "testharness/fConvertTest.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>
#include <QTreeWidget>

#include "platform/vb/VbError.h"
#include "ui/QtUserInterface.h"
#include "ui/WindowLayout.h"
#include "ui/fConvertProcessEx.h"
#include "ui/fSearchProcess.h"

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

fConvertTest::fConvertTest(ConvertTestEnvironment environment, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("fConvertTest"));
    // The logic exists before any control does, so a Refresh it triggers during construction finds
    // text1_ still null and is skipped.
    test_ = std::make_unique<cConvertTest>(*this, std::move(environment));
    Build();
    Guard([this] { test_->Load(); });
    Refresh();
}

fConvertTest::~fConvertTest() {
    // closeEvent sets unloaded_ when it unloads, so Unload happens here only for a window
    // destroyed without being closed.
    if (!unloaded_) test_->Unload();
}

void fConvertTest::Build() {
    setWindowTitle(QString::fromUtf8(cConvertTest::Caption));
    // The place is given in twips; its size is always used, but its corner only when there is no
    // primary screen to centre the window on.
    const QRect place = WindowLayout::Twips(225, 540, 13260, 8970);
    resize(place.size());
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    else
        move(place.topLeft());

    auto* splitter = new QSplitter(Qt::Vertical, this);
    auto* top = new QSplitter(Qt::Horizontal, splitter);
    treeView1_ = new QTreeWidget(top);
    treeView1_->setHeaderHidden(true);
    treeView1_->setRootIsDecorated(false);
    listView1_ = new QTreeWidget(top);
    listView1_->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Path"), QStringLiteral("Size")});
    listView1_->setRootIsDecorated(false);
    listView1_->header()->setStretchLastSection(false);
    listView1_->setColumnWidth(0, 150);
    listView1_->setColumnWidth(1, 340);
    listView1_->setColumnWidth(2, 80);
    // Splitter sizes are twip lengths divided by WindowLayout::TwipsPerPixel, and because this is
    // integer division any remainder pixels are dropped.
    top->setSizes({4260 / WindowLayout::TwipsPerPixel, 8895 / WindowLayout::TwipsPerPixel});
    listView2_ = new QListWidget(splitter);
    text1_ = new QPlainTextEdit(splitter);
    text1_->setReadOnly(true);
    text1_->setFrameShape(QFrame::NoFrame);
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    splitter->setSizes({3570 / WindowLayout::TwipsPerPixel, 2700 / WindowLayout::TwipsPerPixel,
                        2205 / WindowLayout::TwipsPerPixel});
    setCentralWidget(splitter);
    statusBar()->showMessage(QString());

    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFileBrowser_ = file->addAction(QStringLiteral("開く(&O)"));
    mnuFileConvert_ = file->addAction(QStringLiteral("ｺﾝﾊﾞｰﾄ(&S)"));
    file->addSeparator();
    QAction* compact = file->addAction(QStringLiteral("最適化(&C)"));
    QAction* backup = file->addAction(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ(&B)"));
    file->addSeparator();
    file->addAction(QStringLiteral("閉じる(&X)"));  // has no action

    QMenu* application = menuBar()->addMenu(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ(&A)"));
    QMenu* editions = application->addMenu(QStringLiteral("ｴﾃﾞｨｼｮﾝ(&E)"));
    mnuEditions_ = {editions->addAction(QStringLiteral("Ov売買(&K)")),
                    editions->addAction(QStringLiteral("VORNEL売買(&C)"))};
    QMenu* types = application->addMenu(QStringLiteral("ﾀｲﾌﾟ(T)"));
    mnuTypes_ = {types->addAction(QStringLiteral("Standalone版(&S)")),
                 types->addAction(QStringLiteral("Tessaran版(&M)"))};
    QMenu* lists = menuBar()->addMenu(QStringLiteral("ｺﾝﾊﾞｰﾄﾘｽﾄ(&L)"));
    mnuListDatabase_ = lists->addAction(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽ(&D)"));
    mnuListFiles_ = lists->addAction(QStringLiteral("ｼｽﾃﾑﾌｧｲﾙ(&F)"));
    // Checkable items let Refresh tick the menu choice held in the state; a click also toggles an
    // item's check, but the next Refresh sets every check back from State().
    for (QAction* item : {mnuEditions_[0], mnuEditions_[1], mnuTypes_[0], mnuTypes_[1], mnuListDatabase_, mnuListFiles_})
        item->setCheckable(true);

    connect(mnuFileBrowser_, &QAction::triggered, this, [this] { Guard([this] { test_->Browse(); }); });
    connect(mnuFileConvert_, &QAction::triggered, this, [this] { Guard([this] { test_->Convert(); }); });
    connect(compact, &QAction::triggered, this, [this] { Guard([this] { test_->Compact(); }); });
    connect(backup, &QAction::triggered, this, [this] { Guard([this] { test_->Backup(); }); });
    for (int i = 0; i < 2; ++i) {
        connect(mnuEditions_[i], &QAction::triggered, this, [this, i] { Guard([this, i] { test_->ChooseEdition(i); }); });
        connect(mnuTypes_[i], &QAction::triggered, this, [this, i] { Guard([this, i] { test_->ChooseType(i); }); });
    }
    connect(mnuListDatabase_, &QAction::triggered, this,
            [this] { Guard([this] { test_->ChooseList(ConvertTestState::List::Database); }); });
    connect(mnuListFiles_, &QAction::triggered, this,
            [this] { Guard([this] { test_->ChooseList(ConvertTestState::List::Files); }); });
    connect(treeView1_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node, int) {
        // The key is copied out of the node before the handler runs, because the Refresh that
        // NodeClick causes may clear the tree and delete the node.
        const std::string key = node->data(0, Qt::UserRole).toString().toStdString();
        Guard([this, key] { test_->NodeClick(key); });
    });
    connect(listView2_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // The row number equals the index in State().rows, since Refresh adds the items in that
        // order. setCheckState emits itemChanged while Refresh fills the list, so ticks are passed
        // on only when refreshing_ is off.
        if (!refreshing_) test_->SetTick(listView2_->row(item), item->checkState() == Qt::Checked);
    });
    WindowLayout::ApplyFont(this);
}

void fConvertTest::Guard(const std::function<void()>& handler) {
    try {
        // Only vb::VbError is caught and shown in the message box; any other exception leaves the
        // handler uncaught.
        handler();
    } catch (const vb::VbError& e) {
        ui::MsgBox("【Err.Number】" + std::to_string(e.Number()) + "\r\n【Err.Description】" + e.Description(), 16,
                   cConvertTest::Caption);
    }
}

// HandleOf takes a non-const widget, so the const is cast away.
ui::WindowHandle fConvertTest::Handle() const { return QtUserInterface::HandleOf(const_cast<fConvertTest*>(this)); }

void fConvertTest::Refresh() {
    // The controls are made in Build, and text1_ is assigned before Refresh can run, so a null
    // text1_ means Build has not run yet.
    if (!text1_) return;
    refreshing_ = true;
    const ConvertTestState& s = test_->State();
    for (int i = 0; i < 2; ++i) {
        mnuEditions_[i]->setChecked(s.edition == i);
        mnuTypes_[i]->setChecked(s.type == i);
    }
    mnuListDatabase_->setChecked(s.list == ConvertTestState::List::Database);
    mnuListFiles_->setChecked(s.list == ConvertTestState::List::Files);
    statusBar()->showMessage(Q(s.sourcePath));

    // The tree is rebuilt only when its row count or first row text differs from the state. For
    // example, clicking one of three folders leaves three rows with the same first text, so the
    // nodes and the current selection stay.
    if (treeView1_->topLevelItemCount() != static_cast<int>(s.folders.size()) ||
        (treeView1_->topLevelItemCount() > 0 &&
         treeView1_->topLevelItem(0)->text(0) != Q(s.folders.front().text))) {
        treeView1_->clear();
        for (const ConvertTestRow& folder : s.folders) {
            auto* node = new QTreeWidgetItem(treeView1_, {Q(folder.text)});
            node->setData(0, Qt::UserRole, Q(folder.key));
        }
    }
    // The file list and the conversion list hold no selection worth keeping, so they are rebuilt
    // on every Refresh.
    listView1_->clear();
    for (const ConvertTestFile& f : s.files) {
        auto* row = new QTreeWidgetItem(listView1_, {Q(f.name), Q(f.path), Q(f.size)});
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    listView2_->clear();
    for (const ConvertTestRow& r : s.rows) {
        auto* item = new QListWidgetItem(Q(r.text), listView2_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Line breaks arrive as CR LF and become LF. The text is reset only when it differs, so an
    // unchanged result keeps its scroll position, and new text is scrolled to its end.
    const QString result = Q(s.resultText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text1_->toPlainText() != result) {
        text1_->setPlainText(result);
        text1_->moveCursor(QTextCursor::End);
    }
    refreshing_ = false;
}

// Only the central widget and the menu bar are disabled, so the window itself can still take a
// close, which closeEvent then refuses.
void fConvertTest::SetBusy(bool busy) { busy_.Set(*this, {centralWidget(), menuBar()}, busy); }

bool fConvertTest::SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) {
    return fSearchProcess::SearchSource(this, folder, inventory);
}

std::unique_ptr<IConvertProcessWindow> fConvertTest::ShowProgress(std::function<void()> ownerAbort) {
    return fConvertProcessEx::ShowProgress(this, std::move(ownerAbort));
}

void fConvertTest::closeEvent(QCloseEvent* event) {
    if (test_->State().busy) {
        // While a run is busy the close is refused, and Unload cannot run under it.
        event->ignore();  // the progress window offers the abort
        return;
    }
    if (!unloaded_) {
        unloaded_ = true;
        Guard([this] { test_->Unload(); });
    }
    event->accept();
}
