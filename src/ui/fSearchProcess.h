#pragma once
#include <QDialog>
#include <memory>
#include <string>

#include "ui/cSourceScan.h"

class QPushButton;
class QtProgressPanel;

// The source-scan window: which folder tree is read, a bar by bytes, the file in hand and an
// abort button. It exists for one scan only.
class fSearchProcess : public QDialog, public ISourceScanView {
    Q_OBJECT

public:
    // Shows the window owned by the owner, scans the folder into the inventory and unloads the
    // window again. True when the walk ended normally; false when it was aborted or failed.
    static bool SearchSource(QWidget* owner, const std::string& path, std::shared_ptr<cGroupItems>& inventory);

    explicit fSearchProcess(QWidget* owner);

    void ShowMessage(const std::string& text) override;
    void ShowProgress(int percent) override;
    void ShowDescription(const std::string& text) override;

    cSourceScan& Scan() { return scan_; }
    QPushButton* AbortButton() const { return cmdAbort_; }
    QtProgressPanel* MessagePanel() const { return pnlMessage_; }
    QtProgressPanel* ProgressPanel() const { return pnlProgress_; }
    QtProgressPanel* DescriptionPanel() const { return pnlDescription_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    cSourceScan scan_;
    QtProgressPanel* pnlMessage_;
    QtProgressPanel* pnlProgress_;
    QtProgressPanel* pnlDescription_;
    QPushButton* cmdAbort_;
};
