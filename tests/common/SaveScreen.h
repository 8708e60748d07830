#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <string>

namespace testutil {

// Saves the window as the user sees it, once pending paints are done, to screens/<name>.png under
// the build folder, for a person to look at.
inline void SaveScreen(QWidget& window, const std::string& name) {
    const std::string path = std::string(VN_SCREENS_DIR) + "/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QString::fromStdString(path))) << path;
}

}  // namespace testutil
