// The enlarged view of one member photo. The photo window belongs to the
// members subsystem, which installs the viewer at start-up; the front
// desk's console reaches it from here without including that subsystem.
#pragma once
#include <QString>
#include <functional>

namespace photoview {
// Shows the file enlarged; missingMessage is shown instead when the path
// is empty or names no file.
using Viewer = std::function<void(const QString& path, const QString& missingMessage)>;
void setViewer(Viewer viewer);
}

// The photo file in the photo window, sized to the picture and centred on
// the front-desk window. With no viewer installed only the missing-file
// message is shown.
void ShowEnlargedPhoto(const QString& path, const QString& missingMessage = QStringLiteral("会员照片不存在！"));
