// Loading a level's pictures in one go. The zip bundle reads every entry as
// it is stored, one after another (libzip is not shared between threads);
// then each picture, on one of a few workers, inflates, shows its header,
// and decodes, shrinking to the drawn size as its rows come. Their sizes are
// held against the level's budget in probe order; a picture that could take
// the pictures measured so far past it waits for that check before it
// decodes (the rare case: a level close to its budget). A picture that
// fails stops the batch, and the work on the ones after it is called off.

#include <atomic>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/inflate.h"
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
      batch.reason = lastError();
      break;
    }
    batch.pictures.push_back(std::move(picture));
  }
  return batch;
}

namespace {

struct Job {
  std::string path;
  std::vector<std::uint8_t> stored;  // as read from the archive
  bool deflated = false;
  bool checked = false;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  std::vector<std::uint8_t> bytes;   // the JPEG
  jpeg::Size decoded;
  std::shared_ptr<Picture> picture;
  std::string reason;
  std::atomic<bool> cancel{false};
  bool measured = false;  // inflated, checked and its header read
  bool waits = false;     // held back until the budget is checked in order
  bool ok = false;        // decoded
};

using Jobs = std::vector<std::unique_ptr<Job>>;

// Nothing after a failed picture is kept, so the work on it can stop.
void CallOffAfter(Jobs& jobs, std::size_t i) {
  for (std::size_t j = i + 1; j < jobs.size(); ++j) jobs[j]->cancel.store(true);
}

// False, with the reason, when the entry is damaged or no picture.
bool Unpack(Job& job, int drawSide) {
  if (job.deflated) {
    job.ok = Inflate(job.stored, job.size, job.bytes, job.reason);
    std::vector<std::uint8_t>().swap(job.stored);
  } else {
    job.bytes = std::move(job.stored);
    job.ok = true;
  }
  if (job.ok && !job.checked && Crc32(job.bytes) != job.crc) {
    job.ok = false;
    job.reason = "CRC error";
  }
  if (job.ok) job.ok = jpeg::Measure(job.bytes.data(), job.bytes.size(), drawSide, job.decoded, job.reason);
  job.measured = job.ok;
  job.ok = false;  // until it has decoded
  return job.measured;
}

void DecodeJob(Jobs& jobs, std::size_t i, int drawSide, jpeg::Scratch& scratch) {
  Job& job = *jobs[i];
  job.picture = std::make_shared<Picture>();
  job.ok = jpeg::Decode(job.bytes.data(), job.bytes.size(), drawSide, *job.picture, job.reason, &job.cancel, &scratch);
  std::vector<std::uint8_t>().swap(job.bytes);
  if (!job.ok) CallOffAfter(jobs, i);
}

std::size_t PixelsOf(const Job& job) {
  return static_cast<std::size_t>(job.decoded.width) * static_cast<std::size_t>(job.decoded.height);
}

std::string Megapixels(std::size_t pixels) { return std::to_string(pixels / 1000000) + " million pixels"; }

}  // namespace

PictureBatch ZipBundle::LoadPictures(const std::vector<std::string>& candidates, const PictureLimits& limits) {
  PictureBatch batch;
  Jobs jobs;
  std::size_t bytes = 0;
  for (const std::string& path : candidates) {
    if (!Contains(path)) continue;
    auto stored = ReadStored(path, kMaxPictureBytes);
    if (!stored) {
      batch.failedPath = path;
      batch.reason = lastError_;
      break;
    }
    bytes += static_cast<std::size_t>(stored->size);
    if (bytes > kMaxBatchBytes) {
      batch.failedPath = path;
      batch.reason = "the level's pictures pass " + std::to_string(kMaxBatchBytes >> 20) + " MB";
      break;
    }
    auto job = std::make_unique<Job>();
    job->path = path;
    job->stored = std::move(stored->bytes);
    job->deflated = stored->deflated;
    job->checked = stored->checked;
    job->size = stored->size;
    job->crc = stored->crc;
    jobs.push_back(std::move(job));
  }

  // The running total only grows, so the pictures that decode here, each
  // within the budget together with all measured before it, stay within it
  // together, whatever the order the workers take them in.
  std::atomic<std::size_t> measuredPixels{0};
  std::vector<jpeg::Scratch> scratch(WorkerCount());
  RunParallel(jobs.size(), [&](std::size_t i, std::size_t worker) {
    Job& job = *jobs[i];
    if (job.cancel.load()) return;
    if (!Unpack(job, limits.drawSide)) {
      CallOffAfter(jobs, i);
      return;
    }
    const std::size_t seen = measuredPixels.fetch_add(PixelsOf(job)) + PixelsOf(job);
    if (limits.pixelBudget && seen > limits.pixelBudget) {
      job.waits = true;
      return;
    }
    DecodeJob(jobs, i, limits.drawSide, scratch[worker]);
  });

  // The first failure in probe order ends the batch; so does the picture
  // that would take the level past its pixel budget.
  std::size_t keep = 0, pixels = 0;
  for (; keep < jobs.size(); ++keep) {
    Job& job = *jobs[keep];
    if (!job.measured) {
      batch.failedPath = job.path;
      batch.reason = job.reason;
      break;
    }
    pixels += PixelsOf(job);
    if (limits.pixelBudget && pixels > limits.pixelBudget) {
      batch.failedPath = job.path;
      batch.reason = "the level's pictures pass " + Megapixels(limits.pixelBudget);
      break;
    }
  }
  jobs.resize(keep);

  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < jobs.size(); ++i)
    if (jobs[i]->waits) waiting.push_back(i);
  RunParallel(waiting.size(), [&](std::size_t k, std::size_t worker) {
    if (!jobs[waiting[k]]->cancel.load()) DecodeJob(jobs, waiting[k], limits.drawSide, scratch[worker]);
  });

  std::vector<PictureRef> decoded;
  for (auto& job : jobs) {
    if (!job->ok) {
      // Outranks a refusal further on.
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
  jobs.clear();
#ifdef __GLIBC__
  // The entries' bytes and the decoders' working memory went back to the
  // workers' heaps, which keep them; only the pictures stay, so give the
  // rest back (the pixels have pages of their own and are not in the heaps).
  malloc_trim(0);
#endif
  return batch;
}

}  // namespace platform
