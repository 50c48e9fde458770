// The front desk's dispatch table: every command of its menus and its
// toolbar with the handler that runs it, the right it is guarded by and
// the window it opens. The picture shortcut buttons are not listed: the
// k-th of them runs the k-th item of the first four menus.
#pragma once
#include <QString>
#include <vector>

namespace frontdesk {

enum class Action {
    Open,   // rights check where named, then the target window's opener
    Help,   // the manual beside the program
    Exit,   // the exit question, the exit backup, the end of the program
};

struct Command {
    const char* handler;   // "N8Click"
    const char* control;   // objectName of the menu item or toolbar button
    const char* caption;
    const char* right;     // function name for CheckOperatorRight, or nullptr
    const char* target;    // window class the opener is registered under
    Action action;
    int menu;              // top-level menu index (0 "会员管理"...), -1 on the toolbar
};

// Top-level menus in order; items of a menu whose caption is empty sit
// directly on the menu bar.
struct Menu {
    const char* objectName;
    const char* caption;
};
const std::vector<Menu>& menus();

// Menu items in menu order, then the toolbar buttons from the left.
const std::vector<Command>& commands();
const Command* findCommand(const QString& handler);

// The menu item that picture button SpeedButton32 + k stands for.
const Command& pictureCommand(int k);
inline constexpr int PictureButtonCount = 28;

}
