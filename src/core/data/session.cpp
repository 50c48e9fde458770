/*
 * Keeps one name for the whole process, empty until a caller assigns through the reference.
 */
#include "core/data/session.h"

namespace session {
QString& CurrentOperator() { static QString op; return op; }
}
