// The nursing plan being edited in the member dialog: the scratch table
// 临时护理计划 behind the dialog's plan grid (the data module's
// ADODS_tmphljh), filled from a member's plan and read back by the save.
#pragma once
#include "members/data/membersave.h"

#include <QStringList>
#include <QVector>

namespace members {

// The names of the nursing items, in table order. Throws db::Error.
QStringList nursingItemNames();

// Empties the scratch table and, for a card number, fills it with that
// member's plan in its order; then reopens the plan grid's data set on
// its first line. One transaction. Throws db::Error.
void loadScratchPlan(const QString& cardNo);

// Whether the plan grid has a current line.
bool hasCurrentPlanLine();
// The current line of the plan grid (empty when there is none).
PlanLine currentPlanLine();
// A line after the others. Its sequence number counts the lines before
// it; after a deletion it may repeat a number still in use. Throws
// db::Error (the line is not added).
void addPlanLine(const PlanLine& line);
// The current line takes the values; false with no current line. Throws
// db::Error (the line keeps its values).
bool changeCurrentPlanLine(const PlanLine& line);
// Deletes the current line; false with none. Throws db::Error.
bool deleteCurrentPlanLine();
// The lines of the open scratch plan in grid order (none when closed).
QVector<PlanLine> scratchPlan();
// Closes the plan grid's data set.
void closeScratchPlan();

} // namespace members
