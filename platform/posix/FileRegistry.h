#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Hive { User, Machine };
enum class CreateKey { No, Yes };

// The registry values the suite shares between its programs, kept in one registry.ini per hive
// (format in docs/registry.md). The folders come from STORMCREST_USER_HIVE and
// STORMCREST_MACHINE_HIVE when set.
class FileRegistry {
  public:
    static std::filesystem::path hiveFolder(Hive hive);
    static std::filesystem::path hiveFile(Hive hive);

    static bool keyExists(Hive hive, std::u16string_view keyPath);
    static bool createKey(Hive hive, std::u16string_view keyPath);

    // A missing key or value, or one of the other type, reads as nullopt.
    static std::optional<std::uint32_t> readDword(Hive hive, std::u16string_view keyPath,
                                                  std::u16string_view valueName);
    // Cut to maxUnits - 1 units (maxUnits counts the terminator); nullopt when maxUnits is 0.
    static std::optional<std::u16string> readString(Hive hive, std::u16string_view keyPath,
                                                    std::u16string_view valueName,
                                                    std::size_t maxUnits);

    // With CreateKey::No a missing key fails and nothing is written.
    static bool writeDword(Hive hive, std::u16string_view keyPath, std::u16string_view valueName,
                           std::uint32_t value, CreateKey create);
    static bool writeString(Hive hive, std::u16string_view keyPath, std::u16string_view valueName,
                            std::u16string_view value, CreateKey create);

  private:
    static std::optional<std::u16string> readTyped(Hive hive, std::u16string_view keyPath,
                                                   std::u16string_view valueName,
                                                   std::u16string_view typePrefix);
    static bool writeTyped(Hive hive, std::u16string_view keyPath, std::u16string_view valueName,
                           const std::u16string& storedValue, CreateKey create);
};

}  // namespace platform
