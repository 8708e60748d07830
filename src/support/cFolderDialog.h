#pragma once
#include <cstdint>
#include <string>

#include "platform/ui/IUserInterface.h"

// The folder browse dialog: set the owner, the start folder (`FolderPath`), the instruction text
// (`DialogTitle`), the caption and the style, call `FolderBrowse`, and read `FolderPath` when it
// answers true. The dialog opens through the installed user interface (ui::Current()); its OK
// button takes only folders of the file system.
class cFolderDialog {
public:
    // Style flags of the callers; the dialog here has neither a status text option nor a
    // new-folder button to hide, so the style is kept for them only.
    static constexpr std::int32_t BIF_STATUSTEXT = 0x4;
    static constexpr std::int32_t BIF_NONEWFOLDERBUTTON = 0x200;
    static constexpr std::int32_t BIF_UAHINT = 0x100;

    // Selection and root start at the desktop (RootFolderID 0: the tree shows the whole file system).
    cFolderDialog();

    // The selected folder: the dialog's start and, after a browse, the user's choice.
    std::string FolderPath() const { return selected_; }
    // Only a path of an existing folder replaces the selection; others leave it.
    void FolderPath(const std::string& path);
    // Selects a special folder by CSIDL number; false (selection unchanged) for an unknown one.
    bool FolderIDSet(std::int32_t csidl);

    // The top of the tree; for RootFolderID 0, the desktop folder's path.
    std::string RootFolderPath() const;
    // Only a path of an existing folder is taken; RootFolderID then becomes -1.
    void RootFolderPath(const std::string& path);
    std::int32_t RootFolderID() const { return rootId_; }
    // Unknown numbers leave the root as it was.
    void RootFolderID(std::int32_t csidl);

    const std::string& FolderDisplayName() const { return displayName_; }
    void FolderDisplayName(const std::string& name) { displayName_ = name; }
    ui::WindowHandle DialogOwnerHWnd() const { return owner_; }
    void DialogOwnerHWnd(ui::WindowHandle owner) { owner_ = owner; }
    const std::string& DialogTitle() const { return title_; }
    void DialogTitle(const std::string& title) { title_ = title; }
    const std::string& DialogCaption() const { return caption_; }
    void DialogCaption(const std::string& caption) { caption_ = caption; }
    std::int32_t DialogStyle() const { return style_; }
    void DialogStyle(std::int32_t style) { style_ = style; }

    // Shows the dialog; true when the user chose a folder, which becomes `FolderPath` (and its
    // last name `FolderDisplayName`); false on cancel, leaving both as they were.
    bool FolderBrowse();

private:
    std::string selected_;
    std::string root_;  // "" for the desktop: the tree's top is the whole file system
    std::int32_t rootId_ = 0;
    std::string displayName_;
    ui::WindowHandle owner_ = 0;
    std::string title_;
    std::string caption_;
    std::int32_t style_ = 0;
};
