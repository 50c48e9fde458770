/*
 * Builds the member list, prospect and redemption windows once and registers the openers through
 * which other code starts them by name. Window openers hold guarded pointers and show a window
 * that lives on between calls. Report openers instead build a fresh report form per call, fill it
 * from the console's current member and preview it. Windows that others take in their constructors
 * are created first.
 */
#include "members/memberlistwindows.h"
#include "members/dhjf.h"
#include "members/ghkh.h"
#include "members/ghklx.h"
#include "members/hyxx.h"
#include "members/memberreports.h"
#include "members/yxhy.h"
#include "members/yxhys.h"
#include "members/yxhyzz.h"
#include "core/services.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/modal.h"

#include <QPointer>

namespace members {
namespace {
// The title line of a member report, or false with no current member.
bool consoleMember(ReportMember& m)
{
    // The card number alone decides whether there is a member; m may be partly filled when the
    // result is false, so callers must drop it then.
    m.cardNo = services::currentCard();
    if (m.cardNo.isEmpty()) return false;
    m.name = services::consoleLabel(QStringLiteral("Label12"));
    m.printed = text::now().date().toString(QStringLiteral("yyyy-MM-dd"));
    return true;
}

// Form is the report class and fill calls its Prepare with the right data. The form lives on the
// stack and fill returns a reference to the report inside it, so that reference must not be kept
// after the opener returns.
template <class Form, class Fill> void setReportOpener(const char* name, Fill fill)
{
    registry::setOpener(QLatin1String(name), [fill] {
        ReportMember m;
        if (!consoleMember(m)) return;
        Form form;
        report::ShowReportPreview(fill(form, m));
    });
}
} // namespace

void createMemberListForms()
{
    // This one window stands for the whole set: if it is registered, none of the others is created
    // again.
    if (registry::form("ThyxxForm")) return;
    auto* cardNumber = new TghkhForm;
    auto* cardType = new TghklxForm;
    auto* memberList = new ThyxxForm(cardNumber, cardType);
    auto* prospect = new TyxhysForm;
    auto* conversion = new TyxhyzzForm;
    auto* prospects = new TyxhyForm(prospect, conversion);
    auto* redemption = new TdhjfForm;
    registry::addForm("TghkhForm", cardNumber);
    registry::addForm("TghklxForm", cardType);
    registry::addForm("ThyxxForm", memberList);
    registry::addForm("TyxhysForm", prospect);
    registry::addForm("TyxhyzzForm", conversion);
    registry::addForm("TyxhyForm", prospects);
    registry::addForm("TdhjfForm", redemption);

    // The openers stay registered for as long as the registry keeps them, so they hold a QPointer,
    // which turns null when the window is destroyed; the call then does nothing.
    QPointer<ThyxxForm> l(memberList);
    registry::setOpener("ThyxxForm", [l] {
        if (!l) return;
        registry::showPrepared(l, [&] {
            l->FormShow();
            return true;
        });
    });
    QPointer<TyxhyForm> p(prospects);
    registry::setOpener("TyxhyForm", [p] {
        if (!p) return;
        registry::showPrepared(p, [&] {
            p->FormShow();
            return true;
        });
    });
    QPointer<TdhjfForm> r(redemption);
    registry::setOpener("TdhjfForm", [r] {
        // PrepareFromConsole reports through its result whether it succeeded, and that is handed
        // on to showPrepared. The two openers above have no such result and return true.
        if (r) registry::showPrepared(r, [&] { return r->PrepareFromConsole(); });
    });
    registry::setOpener("TdhjfForm.undo", [] { undoRedemptionFromConsole(); });

    // The data set's address is taken when the opener runs, not here, so dorvexDMForm has to exist
    // by the first click rather than at registration.
    setReportOpener<ThyjfhzreportForm>("ThyjfhzreportForm", [](ThyjfhzreportForm& f, const ReportMember& m) -> report::Report& {
        return f.Prepare(m, &dorvexDMForm->ADOQ_mainhyjf);
    });
    setReportOpener<ThytcmxreportForm>("ThytcmxreportForm", [](ThytcmxreportForm& f, const ReportMember& m) -> report::Report& {
        return f.Prepare(m, &dorvexDMForm->ADOQ_maintcmx);
    });
    setReportOpener<ThyyebdreportForm>("ThyyebdreportForm", [](ThyyebdreportForm& f, const ReportMember& m) -> report::Report& {
        return f.Prepare(m, &dorvexDMForm->ADOQ_mainyebd);
    });
    setReportOpener<ThybztxreportForm>("ThybztxreportForm", [](ThybztxreportForm& f, const ReportMember& m) -> report::Report& {
        return f.Prepare(m, text::trimmed(services::consoleNote()));
    });
}
}
