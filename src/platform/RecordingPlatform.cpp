/*
 * Keeps images and sounds in vectors indexed by handle, with slot 0 as a placeholder; slots are
 * never reused or removed, and deleting only marks them. Loads consult the test's missingFiles and
 * imageSizes. Each draw call is stamped with the blend, brightness, mask and flip count in force
 * and appended to draws. Each sound call is appended to soundCalls before it touches any sound
 * state, so calls on dead or failed handles still appear in the record.
 */
#include "platform/RecordingPlatform.h"

#include <algorithm>

const RecordingPlatform::ImageInfo* RecordingPlatform::image(int handle) const {
    // Unlike liveImage, this returns records of deleted images too; 0, negative and out-of-range
    // handles give null.
    if (handle <= 0 || handle >= static_cast<int>(images_.size())) return nullptr;
    return &images_[static_cast<size_t>(handle)];
}

const RecordingPlatform::SoundInfo* RecordingPlatform::sound(int handle) const {
    if (handle <= 0 || handle >= static_cast<int>(sounds_.size())) return nullptr;
    return &sounds_[static_cast<size_t>(handle)];
}

// Every operation that acts on an image goes through this, so a deleted handle behaves like one
// never issued.
RecordingPlatform::ImageInfo* RecordingPlatform::liveImage(int handle) {
    if (handle <= 0 || handle >= static_cast<int>(images_.size())) return nullptr;
    ImageInfo& info = images_[static_cast<size_t>(handle)];
    return info.deleted ? nullptr : &info;
}

// A failed background load keeps its slot and handle but counts as absent here, so play, stop and
// volume on it only record the call.
RecordingPlatform::SoundInfo* RecordingPlatform::liveSound(int handle) {
    if (handle <= 0 || handle >= static_cast<int>(sounds_.size())) return nullptr;
    SoundInfo& info = sounds_[static_cast<size_t>(handle)];
    return info.deleted || info.failed ? nullptr : &info;
}

// Starts after slot 0, the placeholder, so a fresh platform counts 0.
int RecordingPlatform::liveImageCount() const {
    return static_cast<int>(
        std::count_if(images_.begin() + 1, images_.end(), [](const ImageInfo& i) { return !i.deleted; }));
}

// Handles stay valid because images_ and sounds_ are kept, and frames is not reset.
void RecordingPlatform::clearRecords() {
    draws.clear();
    soundCalls.clear();
    imageLoads.clear();
}

int RecordingPlatform::loadImage(std::string_view gamePath) {
    std::string path(gamePath);
    // The path is recorded before the missing-file check, so failed loads appear in imageLoads
    // too.
    imageLoads.push_back(path);
    if (missingFiles.count(path)) return -1;
    ImageInfo info;
    info.path = path;
    auto size = imageSizes.find(path);
    // With the default settings, an unlisted path gets 1280 x 720.
    info.width = size != imageSizes.end() ? size->second.first : defaultImageWidth;
    info.height = size != imageSizes.end() ? size->second.second : defaultImageHeight;
    images_.push_back(info);
    // Loads, cuts and screen images all share one counting sequence, so the first image handle is
    // 1.
    return static_cast<int>(images_.size()) - 1;
}

int RecordingPlatform::deriveImage(int source, int x, int y, int width, int height) {
    // Requires only a live source and a positive size; x and y are stored as given.
    if (!liveImage(source) || width <= 0 || height <= 0) return -1;
    ImageInfo info;
    info.source = source;
    info.x = x;
    info.y = y;
    info.width = width;
    info.height = height;
    images_.push_back(info);
    return static_cast<int>(images_.size()) - 1;
}

// Deleting twice, or deleting 0 or -1, does nothing.
void RecordingPlatform::deleteImage(int handle) {
    if (ImageInfo* info = liveImage(handle)) info->deleted = true;
}

bool RecordingPlatform::imageSize(int handle, int& width, int& height) {
    const ImageInfo* info = liveImage(handle);
    if (!info) return false;
    width = info->width;
    height = info->height;
    return true;
}

// Any width and height get a new handle, with an empty path and source 0.
int RecordingPlatform::makeScreenImage(int width, int height) {
    ImageInfo info;
    info.width = width;
    info.height = height;
    images_.push_back(info);
    return static_cast<int>(images_.size()) - 1;
}

// Copies the state set by setBlend, setBrightness and the mask calls, plus the flips so far, so
// tests can tell which frame a call belongs to.
RecordingPlatform::DrawCall RecordingPlatform::stamp(DrawKind kind, int handle) const {
    DrawCall call;
    call.kind = kind;
    call.handle = handle;
    call.blend = blend_;
    call.blendParam = blendParam_;
    call.red = red_;
    call.green = green_;
    call.blue = blue_;
    call.masked = masked_;
    call.frame = frames;
    return call;
}

void RecordingPlatform::drawImage(int x, int y, int handle, bool transparent) {
    DrawCall call = stamp(DrawKind::Image, handle);
    int width = 0, height = 0;
    // For a dead or unknown handle the size stays 0, so the box is recorded as empty, with x2 = x1
    // and y2 = y1.
    imageSize(handle, width, height);
    call.x1 = x;
    call.y1 = y;
    // Drawing a 100 x 50 image at (10, 20) records the box from 10,20 to 110,70.
    call.x2 = x + width;
    call.y2 = y + height;
    call.transparent = transparent;
    draws.push_back(call);
}

void RecordingPlatform::drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) {
    DrawCall call = stamp(DrawKind::Stretched, handle);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.transparent = transparent;
    draws.push_back(call);
}

void RecordingPlatform::drawRotated(double cx, double cy, double scale, double angle, int handle,
                                    bool transparent) {
    DrawCall call = stamp(DrawKind::Rotated, handle);
    call.centreX = cx;
    call.centreY = cy;
    call.scale = scale;
    call.angle = angle;
    call.transparent = transparent;
    draws.push_back(call);
}

void RecordingPlatform::drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                                 bool transparent) {
    DrawCall call = stamp(DrawKind::Part, handle);
    call.x1 = x;
    call.y1 = y;
    call.x2 = x + width;
    call.y2 = y + height;
    call.srcX = srcX;
    call.srcY = srcY;
    call.transparent = transparent;
    draws.push_back(call);
}

void RecordingPlatform::drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) {
    // Boxes use handle 0, which no image ever has.
    DrawCall call = stamp(DrawKind::Box, 0);
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.colour = colour;
    call.filled = filled;
    draws.push_back(call);
}

// The returned reference points into soundCalls and is valid only until the next call appends to
// it.
RecordingPlatform::SoundCall& RecordingPlatform::recordSound(SoundKind kind, int handle, int64_t value) {
    SoundCall& call = soundCalls.emplace_back();
    call.kind = kind;
    call.handle = handle;
    call.value = value;
    return call;
}

int RecordingPlatform::loadSound(std::string_view gamePath, bool background) {
    SoundInfo info;
    info.path = std::string(gamePath);
    info.failed = missingFiles.count(info.path) > 0;
    // A background sound reports "loading" for backgroundLoadPolls polls; a foreground sound is
    // ready at once.
    info.pollsUntilLoaded = background ? backgroundLoadPolls : 0;
    // A failed foreground load is a negative handle; a failed background load is found by polling.
    int handle = -1;
    if (!info.failed || background) {
        sounds_.push_back(info);
        handle = static_cast<int>(sounds_.size()) - 1;
    }
    // The load is recorded even when it fails, with handle -1 for a failed foreground load.
    SoundCall& call = recordSound(SoundKind::Load, handle);
    call.path = info.path;
    call.background = background;
    return handle;
}

int RecordingPlatform::soundLoadState(int handle) {
    if (handle <= 0 || handle >= static_cast<int>(sounds_.size())) return -1;
    SoundInfo& info = sounds_[static_cast<size_t>(handle)];
    if (info.deleted) return -1;
    // Each poll while loading counts down by one: with backgroundLoadPolls at 2, a sound answers
    // 1, 1, then 0, or -1 if its file was missing.
    if (info.pollsUntilLoaded > 0) {
        --info.pollsUntilLoaded;
        return 1;
    }
    return info.failed ? -1 : 0;
}

void RecordingPlatform::playSound(int handle, bool loop, bool fromTop) {
    SoundCall& call = recordSound(SoundKind::Play, handle);
    call.loop = loop;
    call.fromTop = fromTop;
    if (SoundInfo* info = liveSound(handle)) {
        info->playing = true;
        info->looping = loop;
        // Without fromTop, the stored position from setSoundPosition or an earlier play is kept.
        if (fromTop) info->position = 0;
    }
}

void RecordingPlatform::stopSound(int handle) {
    recordSound(SoundKind::Stop, handle);
    if (SoundInfo* info = liveSound(handle)) info->playing = false;
}

bool RecordingPlatform::soundPlaying(int handle) {
    const SoundInfo* info = liveSound(handle);
    return info && info->playing;
}

void RecordingPlatform::setSoundPosition(int handle, int64_t sample) {
    recordSound(SoundKind::Position, handle, sample);
    if (SoundInfo* info = liveSound(handle)) info->position = sample;
}

// Loop starts are only recorded; SoundInfo has no field for them.
void RecordingPlatform::setLoopStartSamples(int handle, int64_t sample) {
    recordSound(SoundKind::LoopSamples, handle, sample);
}

void RecordingPlatform::setLoopStartMilliseconds(int handle, int64_t ms) {
    recordSound(SoundKind::LoopMilliseconds, handle, ms);
}

void RecordingPlatform::setSoundVolume(int handle, int volume) {
    recordSound(SoundKind::Volume, handle, volume);
    if (SoundInfo* info = liveSound(handle)) info->volume = volume;
}

void RecordingPlatform::deleteSound(int handle) {
    recordSound(SoundKind::Delete, handle);
    // This marks failed loads deleted as well, since it checks only the range and not liveness;
    // the handle is never reused.
    if (handle > 0 && handle < static_cast<int>(sounds_.size()))
        sounds_[static_cast<size_t>(handle)].deleted = true;
}
