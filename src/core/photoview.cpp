/*
 * Passes a photo to the installed viewer, which then also handles a missing file; the check here
 * serves only when no viewer is set.
 */
#include "core/photoview.h"
#include "platform/ui/msgbox.h"

#include <QFileInfo>

namespace photoview {
namespace {
Viewer& viewer() { static Viewer v; return v; }
}
void setViewer(Viewer v) { viewer() = std::move(v); }
}

void ShowEnlargedPhoto(const QString& path, const QString& missingMessage)
{
    if (photoview::viewer()) {
        photoview::viewer()(path, missingMessage);
        return;
    }
    if (path.isEmpty() || !QFileInfo(path).isFile())
        ui::messageBox(missingMessage, ui::MB_EXCLAMATION);
}
