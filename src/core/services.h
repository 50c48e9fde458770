// The one seam between subsystems: the few calls that must cross from one
// subsystem to another's window or routine, or climb to the front desk.
// The shell calls down into a subsystem directly and needs no entry. Each entry is filled by its
// owning subsystem when it creates its windows; a caller checks nothing
// beyond the entry being set (a test after creating every window checks
// that all of them are).
#pragma once
#include <QString>
#include <functional>

class QComboBox;

namespace services {

// What the SMS sender did, so the caller can finish its own steps.
enum class SmsResult {
    NotLoggedIn,   // "短信账户没有登录！" was shown; checkout, top-up and appointment close their window
    Sent,          // "操作成功": the remaining count was lowered by one
    Failed,        // any other reply, or a text that cannot be sent; its text was shown unless quiet
    NoAnswer,      // no usable answer (no connection, an HTTP error, no XML); its text was shown
};

// The five look-up lists the catalogue's list editor keeps.
enum LookupListKind {
    ServiceCategoryList = 1,  // 服务类别
    ProductCategoryList = 2,  // 产品类别
    UnitList = 3,             // 单位
    EmployeeTypeList = 4,     // 员工类型
    NursingItemList = 5,      // 护理项目
};

// The package window's running figures: the number of its lines and the
// sum of their 合计.
struct PackageTotals {
    int itemCount = 0;
    double totalValue = 0;
};

// The outgoing shift as the shift statistics hand it over: its period
// ("yyyy-mm-dd hh:nn:ss") and its takings by means.
struct ShiftFigures {
    QString start, end;
    double cash = 0, storedValue = 0, alipay = 0, weChat = 0, creditCard = 0, voucher = 0;
};

struct Entries {
    // Front desk: the member console. Its summary labels by name, "Label11"
    // (card number) ... "Label22" (debt notice), a text contract read back
    // by byte position (core/consoletext.h).
    std::function<QString(const QString& name)> consoleLabel;
    std::function<void(const QString& name, const QString& text)> setConsoleLabel;
    // Loads the member of the card into the console (as typed in its card box).
    std::function<void(const QString& cardNo)> loadConsoleMember;
    // Reopens the console's member grids on the card.
    std::function<void(const QString& cardNo)> reopenMemberGrids;
    // Empties the console; showMemberButtons is the form used by restore,
    // compaction and clean-up.
    std::function<void(bool showMemberButtons)> clearMemberPanel;
    // The text now in the console's note field ("备注提醒"), saved or not.
    std::function<QString()> consoleNote;

    // Catalogue: the look-up list editor opened modally on one list. On its
    // "确定" the target is cleared, refilled with the list's names in table
    // order and the picked name selected; true then. False on "退出" (the
    // target untouched).
    std::function<bool(int listKind, QComboBox* target)> editLookupList;

    // Checkout: the package-line dialog for the package window. It shows
    // the dialog modally and, when the operator confirmed, has written
    // 临时套餐明细 (ADODS_tmptcmx) and adjusted the totals; true then. On
    // "取消" nothing changes. Adding merges a service already in the
    // package into its line; changing edits the current line.
    std::function<bool(PackageTotals& totals)> addPackageLine;
    std::function<bool(PackageTotals& totals)> changePackageLine;

    // Customer care: SendSmsAndCheck(mobile, text). Appends the signature,
    // posts, and reports; quiet (the birthday loop) shows no message box
    // per member, except for a request that got no usable answer.
    std::function<SmsResult(const QString& mobile, const QString& text, bool quiet)> sendSms;

    // Members: the card-password prompt before a stored-value payment.
    // True when the member has no card password or the typed one matches.
    std::function<bool(const QString& cardNo)> checkCardPassword;

    // Shell: the shift-change sign-in, filled with the outgoing shift and
    // shown modally. True when the incoming operator signed in, which has
    // recorded the hand-over.
    std::function<bool(const ShiftFigures& shift)> openShiftChange;
};

Entries& entries();

// The console entries as callers use them: each runs its entry and does
// nothing (reads "") while the entry is empty, as in a window tested alone.
QString consoleLabel(const QString& name);
void setConsoleLabel(const QString& name, const QString& text);
// The current member's card number ("" none, "00000" walk-in): Label11.
QString currentCard();
void loadConsoleMember(const QString& cardNo);
void reopenMemberGrids(const QString& cardNo);
void clearMemberPanel(bool showMemberButtons = false);
QString consoleNote();

} // namespace services
