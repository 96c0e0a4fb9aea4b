/*
 * A StoreFile backed by one file on disk. A save serializes the model's store image. A load parses
 * the file and maps it back into the model, so tests round-trip the model through real bytes.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigurationFile.h"
#include "core/ConfigurationMapper.h"
#include "core/KeyboardModel.h"
#include "core/StoreFile.h"

// The model's store file in its own format in a real file, replaced whole at each save.
class StoreFileOnDisk : public stormcrest::core::StoreFile {
  public:
    StoreFileOnDisk(stormcrest::core::KeyboardModel& model, std::filesystem::path file)
        : model_(model), file_(std::move(file)) {}

    void saveStore(stormcrest::core::StoreChange) override {
        const std::string bytes = bytesOf(model_);
        std::filesystem::path part = file_;
        // The bytes go to a sibling ".part" file that is then renamed over the target, so a reader
        // of the target never meets a partly written file.
        part += ".part";
        std::ofstream(part, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::filesystem::rename(part, file_);
    }
    bool loadStore() override {
        using namespace stormcrest::core;
        const std::string text = bytes();
        const std::vector<std::uint8_t> raw(text.begin(), text.end());
        const auto parsed = ConfigurationFile::parse(ConfigurationFileKind::Store, raw);
        // The model changes only when parsing gives an image; a missing file reads as empty bytes,
        // which go to the parser like any other.
        if (parsed.image) ConfigurationMapper::loadStore(*parsed.image, model_);
        return parsed.image.has_value();
    }
    bool saveable() const override { return true; }

    std::string bytes() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What a save of the model writes.
    static std::string bytesOf(const stormcrest::core::KeyboardModel& model) {
        using namespace stormcrest::core;
        const auto bytes = ConfigurationFile::serialize(ConfigurationMapper::storeImage(model));
        return {bytes.begin(), bytes.end()};
    }

  private:
    stormcrest::core::KeyboardModel& model_;
    std::filesystem::path file_;
};
