/*
 * Builds the sale window and the dialogs for its lines, staff and payment, and registers them by
 * name; two openers then start a new sale or reprint a bill. Only the sale window is kept in a
 * pointer, because its opener has to prepare it first.
 */
#include "checkout/salewindows.h"
#include "checkout/czkjz.h"
#include "checkout/jdyh.h"
#include "checkout/lhjz.h"
#include "checkout/qk.h"
#include "checkout/singlemeans.h"
#include "checkout/tjcpxf.h"
#include "checkout/tjfwxf.h"
#include "checkout/tjtcxf.h"
#include "checkout/tjxf.h"
#include "checkout/tjygtc.h"
#include "checkout/xfdjreport.h"
#include "checkout/xjjz.h"
#include "core/registry.h"

#include <QPointer>

namespace checkout {
void createSaleForms()
{
    auto* sale = new TtjxfForm;
    registry::addForm("TtjxfForm", sale);
    registry::addForm("TtjfwxfForm", new TtjfwxfForm);
    registry::addForm("TtjcpxfForm", new TtjcpxfForm);
    registry::addForm("TtjtcxfForm", new TtjtcxfForm);
    registry::addForm("TtjygtcForm", new TtjygtcForm);
    registry::addForm("TxjjzForm", new TxjjzForm);
    registry::addForm("TczkjzForm", new TczkjzForm);
    registry::addForm("TzfbjzForm", new TzfbjzForm);
    registry::addForm("TwxjzForm", new TwxjzForm);
    registry::addForm("TxykjzForm", new TxykjzForm);
    registry::addForm("TdjqjzForm", new TdjqjzForm);
    registry::addForm("TlhjzForm", new TlhjzForm);
    registry::addForm("TqkForm", new TqkForm);
    registry::addForm("TjdyhForm", new TjdyhForm);

    // Weak pointer: it reads null after the dialog is deleted.
    QPointer<TtjxfForm> s(sale);
    registry::setOpener("TtjxfForm", [s] {
        registry::showPrepared(s, [&] { return s->PrepareNewSale(); });
    });
    // No dialog is registered here under this name: the opener calls the reprint directly.
    registry::setOpener("TxfdjreportForm", [] { ReprintSelectedBill(); });
}
}
