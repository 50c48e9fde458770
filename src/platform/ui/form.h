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

} // namespace ui
