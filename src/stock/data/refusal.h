// A posting of this subsystem that refuses its input says why in the
// words shown to the operator; nothing has been written when it is thrown.
#pragma once
#include "platform/db/db.h"

namespace stock {
class Refused : public db::Error {
public:
    using db::Error::Error;
};
}
