#include "stats/windows.h"
#include "stats/jblscx.h"
#include "stats/jbtj.h"
#include "stats/zhtj.h"
#include "core/registry.h"

#include <QPointer>

namespace stats {

namespace {
// Creates the window once and registers it with an opener that puts it
// back to today before showing it.
template <class W> void add(const char* name)
{
    auto* w = new W;
    registry::addForm(QString::fromLatin1(name), w);
    QPointer<W> form(w);
    registry::setOpener(QString::fromLatin1(name), [form] {
        registry::showPrepared(form, [&] {
            form->prepare();
            return true;
        });
    });
}
}

void createForms()
{
    add<TjbtjForm>("TjbtjForm");
    add<TzhtjForm>("TzhtjForm");
    add<TjblscxForm>("TjblscxForm");
}

} // namespace stats
