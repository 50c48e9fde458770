// Drivers of the window tests: what an operator's hand does.
#pragma once
#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <type_traits>

namespace ui { class DataGrid; }

namespace testenv {

// Presses the push or tool button of that name.
void click(QWidget* w, const QString& name);
// Puts the text into the line edit of that name.
void type(QWidget* w, const QString& name, const QString& text);
// A left click (press and release) at the point of the widget.
void clickAt(QWidget* w, QPoint at);
// What a grid shows in one column, row by row, as text.
QStringList shownColumn(ui::DataGrid* grid, const QString& field);

namespace detail {
template <class F> struct ScriptArg : ScriptArg<decltype(&F::operator())> {};
template <class C, class R, class A> struct ScriptArg<R (C::*)(A) const> { using type = std::remove_pointer_t<A>; };
template <class C, class R, class A> struct ScriptArg<R (C::*)(A)> { using type = std::remove_pointer_t<A>; };
}

// Wraps a script of one dialog class for ModalScript::next: the script is
// given the window as that class and the window ends Rejected, unless the
// script ended it otherwise.
template <class F> auto dialogScript(F script)
{
    using D = typename detail::ScriptArg<F>::type;
    return [script](QWidget* w) {
        script(qobject_cast<D*>(w));
        return int(QDialog::Rejected);
    };
}

} // namespace testenv
