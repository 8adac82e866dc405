#pragma once

#include "content/Connection.h"

// The content database file beside the program and its key.
namespace ContentDatabase {

QString fileName(); // "China.bin"
QString password(); // the key every reader and writer uses
QString path();     // AppPath + fileName()

// Creates every table and view in an empty database.
void createSchema(Connection& conn);

} // namespace ContentDatabase
