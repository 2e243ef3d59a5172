#pragma once
// A content bundle read from a zip archive with libzip. Entry names are
// asset paths ("Assets/Resources/level_7/image/1.jpg"); an entry is read
// whole, within a bound on its size, and must pass its checksum.

#include <zip.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundles.h"

namespace platform {

class ZipBundle : public ContentBundle {
 public:
  ZipBundle(zip_t* archive, std::string name) : archive_(archive), name_(std::move(name)) {}
  ~ZipBundle() override { Unload(); }
  ZipBundle(const ZipBundle&) = delete;
  ZipBundle& operator=(const ZipBundle&) = delete;

  std::string name() const override { return name_; }
  bool Contains(const std::string& assetPath) const override { return Locate(assetPath) >= 0; }
  PictureRef LoadPicture(const std::string& assetPath) override;
  std::optional<TextItem> LoadText(const std::string& assetPath) override;
  std::string lastError() const override { return lastError_; }
  // Reads the pictures one after another (libzip is not shared between
  // threads), then decodes them side by side.
  PictureBatch LoadPictures(const std::vector<std::string>& candidates, const PictureLimits& limits) override;
  void Unload() override;

 private:
  // An entry as it is stored, for inflating away from libzip.
  struct Stored {
    std::vector<std::uint8_t> bytes;
    bool deflated = false;    // else stored as is, or already inflated by libzip
    std::uint64_t size = 0;   // once inflated
    std::uint32_t crc = 0;
    bool checked = false;     // libzip has read it whole and compared the checksum
  };

  zip_int64_t Locate(const std::string& assetPath) const;
  // The entry's stored bytes when it is deflated or stored and not
  // encrypted, otherwise (libzip does the rest) its bytes read whole;
  // nothing, with the reason in lastError_, as Read.
  std::optional<Stored> ReadStored(const std::string& assetPath, std::size_t bound);
  // The entry's bytes, read whole; nothing, with the reason in lastError_,
  // when it is missing, larger than `bound`, encrypted or damaged.
  std::optional<std::vector<std::uint8_t>> Read(const std::string& assetPath, std::size_t bound);

  zip_t* archive_;
  std::string name_;
  std::string lastError_;
};

// The name of an asset: its file name without folder and extension ("1" for
// ".../image/1.jpg").
std::string AssetName(const std::string& assetPath);

}  // namespace platform
