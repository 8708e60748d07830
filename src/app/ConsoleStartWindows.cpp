#include "ConsoleStartWindows.h"

void ConsoleStartWindows::ShowConvertWizard() {
    out_ << "コンバートウィザードを開きます（画面はまだ組み込まれていません）。\n";
}

void ConsoleStartWindows::ShowConvertTest() {
    out_ << "開発者用テスト画面を開きます（画面はまだ組み込まれていません）。\n";
}
