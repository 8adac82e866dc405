#pragma once

#include "content/Connection.h"

// The content database file of the course and its key, and the learner's own
// database, which holds the saved sentences when the learner's data lives
// apart from the course (AppRoots::apart).
namespace ContentDatabase {

QString fileName();        // "China.bin"
QString password();        // the key every reader and writer uses
QString path();            // AppPath + fileName()
QString learnerFileName(); // "Learner.bin"
QString learnerPath();     // LearnerPath + learnerFileName()

// Creates every table and view in an empty database.
void createSchema(Connection& conn);
// Creates the learner's tables (MySentence) where they are missing.
void createLearnerSchema(Connection& conn);

} // namespace ContentDatabase
