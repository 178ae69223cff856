#pragma once
// The JSON document type of scene and prefab files.

#include <nlohmann/json.hpp>

namespace fp {
using Json = nlohmann::ordered_json;
}
