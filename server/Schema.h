#pragma once

class Database;

// Brings a data file to the current schema, from an empty file or any older version
// (the version is kept in PRAGMA user_version).
namespace Schema {

int currentVersion();
void migrate(Database &database);

} // namespace Schema
