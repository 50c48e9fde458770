/*
 * Builds the stock windows, registers each under its class name and gives the main ones an opener.
 * Dialogs used by other windows are passed to their constructors and get no opener here. Control
 * later comes back through the registry, which runs Prepare as part of showing a window.
 */
#include "stock/windows.h"
#include "core/registry.h"
#include "stock/cpck.h"
#include "stock/cpgl.h"
#include "stock/cprk.h"
#include "stock/cprkxx.h"
#include "stock/cpxx.h"
#include "stock/kcbdmx.h"
#include "stock/kctj.h"
#include "stock/qcjcsp.h"
#include "stock/rkcx.h"
#include "stock/spjc.h"
#include "stock/tjjc.h"
#include "stock/tjjcs.h"
#include "stock/tzzhcp.h"
#include "stock/xgcpsl.h"
#include "stock/xzhd.h"

#include <QPointer>

namespace stock {
namespace {
// The usual opener: the window prepares itself, then shows modally.
template <class W> void openPrepared(const QString& name, W* w)
{
    // The opener can outlive the window; QPointer turns null when the widget is destroyed, and the
    // opener then does nothing.
    QPointer<W> p(w);
    registry::setOpener(name, [p] {
        if (p) registry::showPrepared(p, [&] { return p->Prepare(); });
    });
}
}

void createForms()
{
    // The order follows the constructor arguments: a dialog has to exist before the window that
    // takes it. notePicker and line are shared by the stock-in and stock-out windows.
    auto* picker = new TtzzhcpForm;
    auto* quantity = new TxgcpslForm;
    auto* editor = new TcpxxForm(picker, quantity);
    auto* products = new TcpglForm(editor);
    auto* detail = new TkcbdmxForm;
    auto* stockList = new TkctjForm(detail);
    auto* line = new TcprkxxForm;
    auto* notePicker = new TxzhdForm(line);
    auto* stockIn = new TcprkForm(notePicker, line);
    auto* stockOut = new TcpckForm(notePicker, line);
    auto* inQuery = new TrkcxForm;
    auto* outQuery = new TckcxForm;
    auto* item = new TtjjcsForm;
    auto* add = new TtjjcForm(item);
    auto* takeOut = new TqcjcspForm;
    auto* deposits = new TspjcForm(add, takeOut);

    registry::addForm("TtzzhcpForm", picker);
    registry::addForm("TxgcpslForm", quantity);
    registry::addForm("TcpxxForm", editor);
    registry::addForm("TcpglForm", products);
    registry::addForm("TkcbdmxForm", detail);
    registry::addForm("TkctjForm", stockList);
    registry::addForm("TcprkxxForm", line);
    registry::addForm("TxzhdForm", notePicker);
    registry::addForm("TcprkForm", stockIn);
    registry::addForm("TcpckForm", stockOut);
    registry::addForm("TrkcxForm", inQuery);
    registry::addForm("TckcxForm", outQuery);
    registry::addForm("TtjjcsForm", item);
    registry::addForm("TtjjcForm", add);
    registry::addForm("TqcjcspForm", takeOut);
    registry::addForm("TspjcForm", deposits);

    openPrepared("TcpglForm", products);
    openPrepared("TkctjForm", stockList);
    // The explicit argument makes W the base type, so the stock-out window is held and prepared as
    // a TcprkForm; the query windows below share TrkcxForm in the same way.
    openPrepared<TcprkForm>("TcprkForm", stockIn);
    openPrepared<TcprkForm>("TcpckForm", stockOut);
    openPrepared<TrkcxForm>("TrkcxForm", inQuery);
    openPrepared<TrkcxForm>("TckcxForm", outQuery);
    openPrepared("TspjcForm", deposits);
}
} // namespace stock
