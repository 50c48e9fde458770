// Finding controls of a window by their objectName.
#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// The descendant of w of type T named name (w itself when it matches),
// or nullptr.
template<class T>
T* child(QWidget* w, const QString& name)
{
    if (!w)
        return nullptr;
    if (w->objectName() == name)
        if (auto* self = qobject_cast<T*>(w))
            return self;
    return w->findChild<T*>(name);
}

// A window laid out in Qt Designer keeps the size it was designed at (the
// .ui file's geometry), or grows where its texts need more room under
// another font or scale; either way it cannot be resized.
inline void fixDesignedSize(QWidget* w)
{
    w->setFixedSize(w->size().expandedTo(w->minimumSizeHint()));
}

} // namespace ui
