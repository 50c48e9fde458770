#include "stats/windows.h"
#include "stats/hyjftj.h"
#include "stats/hyxftj.h"
#include "stats/jblscx.h"
#include "stats/jfdhtj.h"
#include "stats/jbtj.h"
#include "stats/xffx.h"
#include "stats/ygtctj.h"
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
    add<ThyxftjForm>("ThyxftjForm");
    add<TxffxForm>("TxffxForm");
    add<ThyjftjForm>("ThyjftjForm");
    add<TygtctjForm>("TygtctjForm");
    add<TjfdhtjForm>("TjfdhtjForm");
}

} // namespace stats
