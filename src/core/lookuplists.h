// The look-up list editor as a service: a dialog with a small button
// beside one of the five name lists opens the editor on that list, and the
// name picked there is selected in the dialog's drop-down list. The
// catalogue installs the editor at start-up; callers need no catalogue
// header.
#pragma once
#include <functional>

class QComboBox;

// The five lists (the editor's ListKind).
enum LookupListKind {
    ServiceCategoryList = 1,  // 服务类别
    ProductCategoryList = 2,  // 产品类别
    UnitList = 3,             // 单位
    EmployeeTypeList = 4,     // 员工类型
    NursingItemList = 5,      // 护理项目
};

// Opens the editor modally on the list. On its "确定" the target is
// cleared, refilled with every name of the list in table order and the
// picked name selected; true then. False when the editor was left with
// "退出" (the target is untouched) or no editor is installed.
bool editLookupList(int listKind, QComboBox* target);

using LookupListEditor = std::function<bool(int listKind, QComboBox* target)>;
void setLookupListEditor(LookupListEditor editor);
