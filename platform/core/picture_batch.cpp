// Loading a level's pictures in one go. The zip bundle reads every entry
// first, one after another, measuring each header against the level's
// budgets; only then do the pictures decode side by side. A picture that
// fails stops the batch, and the ones after it are called off.

#include <atomic>
#include <memory>

#include "platform/core/jpeg_decoder.h"
#include "platform/core/worker_pool.h"
#include "platform/core/zip_bundle.h"

namespace platform {

PictureBatch ContentBundle::LoadPictures(const std::vector<std::string>& candidates, const PictureLimits&) {
  PictureBatch batch;
  for (const std::string& path : candidates) {
    if (!Contains(path)) continue;
    PictureRef picture = LoadPicture(path);
    if (!picture) {
      batch.failedPath = path;
      batch.reason = LastError();
      break;
    }
    batch.pictures.push_back(std::move(picture));
  }
  return batch;
}

namespace {

struct Job {
  std::string path;
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<Picture> picture;
  std::string reason;
  std::atomic<bool> cancel{false};
  bool ok = false;
};

std::string Megapixels(std::size_t pixels) { return std::to_string(pixels / 1000000) + " million pixels"; }

}  // namespace

PictureBatch ZipBundle::LoadPictures(const std::vector<std::string>& candidates, const PictureLimits& limits) {
  PictureBatch batch;
  std::vector<std::unique_ptr<Job>> jobs;
  std::size_t bytes = 0, pixels = 0;
  for (const std::string& path : candidates) {
    if (!Contains(path)) continue;
    auto data = Read(path, kMaxPictureBytes);
    if (!data) {
      batch.failedPath = path;
      batch.reason = lastError_;
      break;
    }
    bytes += data->size();
    if (bytes > kMaxBatchBytes) {
      batch.failedPath = path;
      batch.reason = "the level's pictures pass " + std::to_string(kMaxBatchBytes >> 20) + " MB";
      break;
    }
    jpeg::Size size;
    std::string reason;
    if (!jpeg::Measure(data->data(), data->size(), limits.drawSide, size, reason)) {
      batch.failedPath = path;
      batch.reason = reason;
      break;
    }
    pixels += static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    if (limits.pixelBudget && pixels > limits.pixelBudget) {
      batch.failedPath = path;
      batch.reason = "the level's pictures pass " + Megapixels(limits.pixelBudget);
      break;
    }
    auto job = std::make_unique<Job>();
    job->path = path;
    job->bytes = std::move(*data);
    jobs.push_back(std::move(job));
  }

  RunParallel(jobs.size(), [&](std::size_t i) {
    Job& job = *jobs[i];
    if (job.cancel.load()) return;
    job.picture = std::make_shared<Picture>();
    job.ok = jpeg::Decode(job.bytes.data(), job.bytes.size(), limits.drawSide, *job.picture, job.reason, &job.cancel);
    std::vector<std::uint8_t>().swap(job.bytes);
    // Nothing after a failed picture is kept, so its work can stop.
    if (!job.ok)
      for (std::size_t j = i + 1; j < jobs.size(); ++j) jobs[j]->cancel.store(true);
  });

  std::vector<PictureRef> decoded;
  for (auto& job : jobs) {
    if (!job->ok) {
      // An earlier failure outranks one found while reading.
      batch.failedPath = job->path;
      batch.reason = job->reason;
      break;
    }
    job->picture->name = AssetName(job->path);
    job->picture->releasable = true;
    decoded.push_back(std::move(job->picture));
  }
  batch.pictures = std::move(decoded);
  if (!batch.failedPath.empty()) lastError_ = batch.reason;
  return batch;
}

}  // namespace platform
