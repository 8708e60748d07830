#pragma once
#include <QPixmap>
#include <QSize>
#include <QString>

// The wizard's pictures, drawn for this program: the banner across the top of the window and the
// product picture of the source-folder page.
namespace WizardPictures {

// The banner of a converter's bitmap resource, with the window's title written in it.
QPixmap Banner(const QString& resource, const QString& title, QSize size);
// The product picture under its key: "B6VN" (standalone) or "B6VNTS" (multi-shop, several shops).
QPixmap Product(const QString& key, QSize size);

}  // namespace WizardPictures
