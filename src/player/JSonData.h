#pragma once
// Development helpers: a record written as JSON into "<resource root>/ConfigFile/<name>.json"
// and read back from any JSON file.

#include <memory>
#include <string>

#include "src/player/PersistentObject.h"

namespace ropemaze {

class JSonData {
public:
    static void SavingData(const std::string& nameFile, PersistentObject& input);
    // Reads the file's fields into a new T; null (logged) when it cannot.
    template <class T>
    static std::unique_ptr<T> ReadData(const std::string& dataPath) {
        auto object = std::make_unique<T>();
        if (!ReadInto(dataPath, *object)) return nullptr;
        return object;
    }
    static bool ReadInto(const std::string& dataPath, PersistentObject& target);
};

}  // namespace ropemaze
