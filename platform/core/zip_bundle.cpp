/*
 * Opens a zip archive and serves its entries as pictures and texts. A load goes through Read,
 * which finds the entry, checks its declared size against a bound, inflates it and lets libzip
 * verify it; the bytes then go to the JPEG decoder or the text converter. ReadStored instead
 * fetches the raw stored bytes, so that inflating can happen elsewhere. Both clear lastError_
 * first and leave the reason there on failure, so it describes the latest read. The archive handle
 * belongs to the bundle until Unload.
 */
#include "platform/core/zip_bundle.h"

#include <algorithm>

#include "platform/core/jpeg_decoder.h"
#include "platform/text.h"

namespace platform {

std::string AssetName(const std::string& assetPath) {
  size_t slash = assetPath.find_last_of('/');
  std::string file = slash == std::string::npos ? assetPath : assetPath.substr(slash + 1);
  size_t dot = file.find_last_of('.');
  // A leading dot does not start an extension: ".cover" stays whole, while "a/b.tar.gz" gives
  // "b.tar".
  return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

zip_int64_t ZipBundle::Locate(const std::string& assetPath) const {
  // After Unload the handle is null, so lookups report a missing entry instead of reaching libzip.
  if (!archive_ || assetPath.empty()) return -1;
  return zip_name_locate(archive_, assetPath.c_str(), 0);
}

std::optional<std::vector<std::uint8_t>> ZipBundle::Read(const std::string& assetPath, std::size_t bound) {
  lastError_.clear();
  const zip_int64_t index = Locate(assetPath);
  if (index < 0) {
    lastError_ = archive_ ? "no such entry" : "bundle unloaded";
    return std::nullopt;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
    lastError_ = zip_strerror(archive_);
    return std::nullopt;
  }
  // The declared size is checked before anything is inflated: a small entry
  // that claims gigabytes is refused at once.
  if (!(st.valid & ZIP_STAT_SIZE)) {
    lastError_ = "entry without a size";
    return std::nullopt;
  }
  if (st.size > bound) {
    lastError_ = "entry of " + std::to_string(st.size) + " bytes, more than " + std::to_string(bound);
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    lastError_ = zip_strerror(archive_);
    return std::nullopt;
  }
  // Allocated only once the size has passed the bound, which also limits the memory a read can
  // take.
  std::vector<std::uint8_t> bytes(static_cast<size_t>(st.size));
  zip_uint64_t got = 0;
  // zip_fread may return fewer bytes than asked for, so it is called until the declared size is
  // reached.
  while (got < st.size) {
    const zip_int64_t n = zip_fread(file, bytes.data() + got, st.size - got);
    if (n <= 0) {
      lastError_ = n < 0 ? zip_file_strerror(file) : "entry ends early";
      break;
    }
    got += static_cast<zip_uint64_t>(n);
  }
  // Reading on to the end lets libzip compare the checksum.
  if (lastError_.empty()) {
    // One byte past the declared size is asked for: 0 means a proper end, a negative result a
    // failed check, and 1 an entry longer than declared. An empty entry skips the loop above but
    // still passes through here.
    std::uint8_t extra;
    const zip_int64_t n = zip_fread(file, &extra, 1);
    if (n != 0) lastError_ = n < 0 ? zip_file_strerror(file) : "entry longer than it declares";
  }
  // Closed after the error text is taken, because zip_file_strerror reads it from the open file.
  zip_fclose(file);
  if (!lastError_.empty()) return std::nullopt;
  return bytes;
}

std::optional<ZipBundle::Stored> ZipBundle::ReadStored(const std::string& assetPath, std::size_t bound) {
  lastError_.clear();
  const zip_int64_t index = Locate(assetPath);
  zip_stat_t st;
  zip_stat_init(&st);
  // libzip marks in st.valid which fields it filled in; the raw path needs all five.
  const zip_flags_t all = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
  // The index test comes first, so zip_stat_index is not reached for a missing entry or an
  // unloaded bundle.
  const bool plain = index >= 0 && zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
                     (st.valid & all) == all && st.encryption_method == ZIP_EM_NONE &&
                     (st.comp_method == ZIP_CM_DEFLATE || st.comp_method == ZIP_CM_STORE);
  // Entries that are missing, encrypted or packed by another method go through Read, which either
  // supplies inflated bytes or sets the error. Here `deflated` stays false and `checked` is true,
  // so nothing remains to be inflated or verified.
  if (!plain) {
    auto whole = Read(assetPath, bound);
    if (!whole) return std::nullopt;
    Stored s;
    // Taken before the move below, which empties the vector.
    s.size = whole->size();
    s.bytes = std::move(*whole);
    s.checked = true;
    return s;
  }
  // Both sizes are held to the bound, since the packed bytes are allocated here and the inflated
  // size is passed on in `size`.
  if (st.size > bound || st.comp_size > bound) {
    lastError_ = "entry of " + std::to_string(std::max(st.size, st.comp_size)) + " bytes, more than " + std::to_string(bound);
    return std::nullopt;
  }
  // With ZIP_FL_COMPRESSED libzip hands over the packed bytes without inflating them or comparing
  // the checksum. That is why `checked` stays false and the size and CRC travel along for whoever
  // inflates them.
  zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
  if (!file) {
    lastError_ = zip_strerror(archive_);
    return std::nullopt;
  }
  Stored s;
  s.bytes.resize(static_cast<size_t>(st.comp_size));
  s.deflated = st.comp_method == ZIP_CM_DEFLATE;
  s.size = st.size;
  s.crc = st.crc;
  zip_uint64_t got = 0;
  while (got < st.comp_size) {
    const zip_int64_t n = zip_fread(file, s.bytes.data() + got, st.comp_size - got);
    if (n <= 0) {
      lastError_ = n < 0 ? zip_file_strerror(file) : "entry ends early";
      break;
    }
    got += static_cast<zip_uint64_t>(n);
  }
  zip_fclose(file);
  if (!lastError_.empty()) return std::nullopt;
  return s;
}

PictureRef ZipBundle::LoadPicture(const std::string& assetPath) {
  auto bytes = Read(assetPath, kMaxPictureBytes);
  if (!bytes) return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->name = AssetName(assetPath);
  // The decoder writes its reason into lastError_, which Read left empty.
  if (!jpeg::Decode(bytes->data(), bytes->size(), 0, *picture, lastError_)) return nullptr;
  return picture;
}

std::optional<TextItem> ZipBundle::LoadText(const std::string& assetPath) {
  auto bytes = Read(assetPath, kMaxWordFileBytes);
  if (!bytes) return std::nullopt;
  size_t skip = 0;
  // A UTF-8 byte order mark is dropped, or it would become the first character of the text.
  if (bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF) skip = 3;
  std::string raw(reinterpret_cast<const char*>(bytes->data()) + skip, bytes->size() - skip);
  // Through UTF-16 and back: malformed sequences become U+FFFD, as any
  // UTF-8 decoder would give them, so the text is always valid UTF-8.
  return TextItem{AssetName(assetPath), ToUtf8(ToUtf16(raw))};
}

void ZipBundle::Unload() {
  // zip_discard closes without writing anything back. Clearing the handle lets Unload run again,
  // as it does from the destructor after an explicit call.
  if (archive_) zip_discard(archive_);
  archive_ = nullptr;
}

std::unique_ptr<ContentBundle> OpenContentBundle(const std::string& path, std::string* error) {
  if (path.empty()) {
    if (error) *error = "no path";
    return nullptr;
  }
  int code = 0;
  // ZIP_CHECKCONS adds stricter consistency checks on opening, so a damaged archive can be refused
  // here and not at a later read.
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    if (error && code == ZIP_ER_EXISTS) {
      // libzip's words for it ("File already exists") would puzzle a level author.
      *error = "two entries of one name";
    } else if (error) {
      zip_error_t e;
      zip_error_init_with_code(&e, code);
      *error = zip_error_strerror(&e);
      // The message belongs to `e`, so it is copied into the caller's string before this frees it.
      zip_error_fini(&e);
    }
    return nullptr;
  }
  // The bundle takes over the handle and will discard it.
  return std::make_unique<ZipBundle>(archive, path);
}

}  // namespace platform
