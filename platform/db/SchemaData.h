#pragma once

#include <vector>

namespace plat::db {

// The JSON texts of data/schemas, compiled in by the build (SchemaData.cpp is generated).
struct SchemaSource {
    const char* file;
    const char* json;
};
const std::vector<SchemaSource>& schemaSources();
const char* templatesJson();

} // namespace plat::db
