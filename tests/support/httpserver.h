// The local HTTP server lives with the data tests' support, which the
// window tests link as well.
#pragma once
#include "support/data/httpserver.h"
