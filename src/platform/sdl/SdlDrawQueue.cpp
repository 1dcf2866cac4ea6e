// The draw queue of SdlGraphics: drawings wait here before they reach the renderer, runs that
// share a texture go as one geometry call, and unchanged leading drawings of a frame are kept
// as one cached layer.
#include "platform/sdl/SdlGraphics.h"
#include "platform/sdl/SdlTextures.h"

#include <algorithm>

void SdlGraphics::enqueue(QueuedDraw&& draw, bool hidesEverything) {
    if (hidesEverything) {
        drawsSkipped_ += static_cast<int64_t>(queue_.size() - queueHead_ + held_);
        queue_.clear();
        queueHead_ = 0;
        // What was held is hidden too: it is dropped, and the layer stays as it was.
        held_ = 0;
        recording_ = matchesLayer_ = matchesLast_ = false;
        if (cacheEnabled_ && !masking_ && currentTarget_ == picture()) startRecording();
    }
    // A picture drawn on and on without being finished is not a frame worth comparing.
    if (recording_ && frameDraws_.size() >= kMostRecorded) endRecording();
    if (recording_) {
        frameDraws_.push_back(draw);
        const size_t index = frameDraws_.size() - 1;
        if (held_ == index && (matchesLayer_ || matchesLast_)) {
            const bool insideLayer = index < layerDraws_.size();
            if (matchesLayer_ && insideLayer) matchesLayer_ = sameDraw(draw, layerDraws_[index]);
            if (matchesLast_) matchesLast_ = index < lastDraws_.size() && sameDraw(draw, lastDraws_[index]);
            if (matchesLast_) lastMatched_ = index + 1;
            if ((matchesLayer_ && insideLayer) || matchesLast_) {
                held_ = index + 1;
                return;
            }
            settleHeld();
        }
    }
    if (queue_.size() - queueHead_ == kQueueLength) {
        // The older half goes, in runs that can share a call; the newer half still waits to see
        // whether something covers it.
        const size_t half = kQueueLength / 2;
        runDraws(queue_.data() + queueHead_, half);
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(queueHead_ + half));
        queueHead_ = 0;
    }
    queue_.push_back(std::move(draw));
}

void SdlGraphics::runQueue() {
    endRecording();
    runDraws(queue_.data() + queueHead_, queue_.size() - queueHead_);
    queue_.clear();
    queueHead_ = 0;
}

bool SdlGraphics::batchable(const QueuedDraw& draw) {
    return draw.kind == QueuedDraw::Kind::Fill ||
           (draw.kind == QueuedDraw::Kind::Copy && draw.degrees == 0.0 && draw.flip == SDL_FLIP_NONE);
}

void SdlGraphics::runDraws(const QueuedDraw* draws, size_t count) {
    size_t i = 0;
    while (i < count) {
        const QueuedDraw& first = draws[i];
        size_t end = i + 1;
        if (batching_ && batchable(first))
            while (end < count && batchable(draws[end]) && draws[end].kind == first.kind &&
                   draws[end].texture == first.texture && draws[end].blend == first.blend)
                ++end;
        if (end - i == 1)
            run(first);
        else
            sendBatch(draws + i, end - i);
        i = end;
    }
}

void SdlGraphics::sendBatch(const QueuedDraw* draws, size_t count) {
    SDL_Texture* texture = draws[0].kind == QueuedDraw::Kind::Copy ? draws[0].texture : nullptr;
    float width = 1, height = 1;
    if (texture) {
        int w = 0, h = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0) {
            for (size_t i = 0; i < count; ++i) run(draws[i]);
            return;
        }
        width = static_cast<float>(w);
        height = static_cast<float>(h);
    }
    batchVertices_.clear();
    batchIndices_.clear();
    for (size_t i = 0; i < count; ++i) {
        const QueuedDraw& d = draws[i];
        float x1, y1, x2, y2, u1 = 0, v1 = 0, u2 = 0, v2 = 0;
        if (texture) {
            x1 = d.dst.x;
            y1 = d.dst.y;
            x2 = d.dst.x + d.dst.w;
            y2 = d.dst.y + d.dst.h;
            // Texture coordinates worked out as the renderer does for a copy.
            u1 = static_cast<float>(d.rect.x) / width;
            v1 = static_cast<float>(d.rect.y) / height;
            u2 = static_cast<float>(d.rect.x + d.rect.w) / width;
            v2 = static_cast<float>(d.rect.y + d.rect.h) / height;
        } else {
            x1 = static_cast<float>(d.rect.x);
            y1 = static_cast<float>(d.rect.y);
            x2 = static_cast<float>(d.rect.x + d.rect.w);
            y2 = static_cast<float>(d.rect.y + d.rect.h);
        }
        const int base = static_cast<int>(batchVertices_.size());
        batchVertices_.push_back(SDL_Vertex{{x1, y1}, d.colour, {u1, v1}});
        batchVertices_.push_back(SDL_Vertex{{x2, y1}, d.colour, {u2, v1}});
        batchVertices_.push_back(SDL_Vertex{{x1, y2}, d.colour, {u1, v2}});
        batchVertices_.push_back(SDL_Vertex{{x2, y2}, d.colour, {u2, v2}});
        // The two triangles of the renderer's own quad, split along the same diagonal.
        for (int k : {0, 1, 2, 1, 2, 3}) batchIndices_.push_back(base + k);
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, draws[0].blend);
        // Each corner carries its drawing's colour and alpha.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, draws[0].blend);
    }
    SDL_RenderGeometry(renderer_, texture, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
    ++batchCalls_;
    batchedDraws_ += static_cast<int64_t>(count);
}

void SdlGraphics::setBatching(bool on) {
    runQueue();
    batching_ = on;
}

// --- the cached layer ---

bool SdlGraphics::sameDraw(const QueuedDraw& a, const QueuedDraw& b) {
    return a.kind == b.kind && a.texture == b.texture && a.blend == b.blend && a.colour.r == b.colour.r &&
           a.colour.g == b.colour.g && a.colour.b == b.colour.b && a.colour.a == b.colour.a &&
           a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.w == b.rect.w && a.rect.h == b.rect.h &&
           a.dst.x == b.dst.x && a.dst.y == b.dst.y && a.dst.w == b.dst.w && a.dst.h == b.dst.h &&
           a.degrees == b.degrees && a.flip == b.flip && a.captures == b.captures;
}

// Roughly what sending a drawing costs, in picture pixels: the pixels it covers, twice when
// they are blended, and a fixed amount for the call itself.
double SdlGraphics::costOf(const QueuedDraw& draw) {
    constexpr double kPerCall = 4096;
    constexpr double kAll = static_cast<double>(kPictureWidth) * kPictureHeight;
    auto covered = [](double x, double y, double w, double h) {
        double width =
            std::clamp(x + w, 0.0, double{kPictureWidth}) - std::clamp(x, 0.0, double{kPictureWidth});
        double height =
            std::clamp(y + h, 0.0, double{kPictureHeight}) - std::clamp(y, 0.0, double{kPictureHeight});
        return std::max(0.0, width) * std::max(0.0, height);
    };
    const double blending = draw.blend == SDL_BLENDMODE_NONE ? 1.0 : 2.0;
    switch (draw.kind) {
    case QueuedDraw::Kind::Clear:
        return kAll / 4;
    case QueuedDraw::Kind::Fill:
        return kPerCall + blending * covered(draw.rect.x, draw.rect.y, draw.rect.w, draw.rect.h);
    case QueuedDraw::Kind::Copy:
        // A turned drawing covers about its rectangle.
        return kPerCall + blending * covered(draw.dst.x, draw.dst.y, draw.dst.w, draw.dst.h);
    }
    return kPerCall;
}

void SdlGraphics::startRecording() {
    frameDraws_.clear();
    recording_ = true;
    matchesLayer_ = !layerDraws_.empty();
    matchesLast_ = !lastDraws_.empty();
    held_ = 0;
    lastMatched_ = 0;
}

void SdlGraphics::settleHeld() {
    const size_t held = held_;
    const size_t layerLength = layerDraws_.size();
    const bool layerHit = matchesLayer_ && layerLength > 0 && held >= layerLength;
    const size_t lastMatched = lastMatched_;
    held_ = 0;
    lastMatched_ = 0;
    matchesLayer_ = matchesLast_ = false;
    if (held == 0) return;

    // The queue is empty while drawings are held: they can go into the layer directly.
    auto drawIntoLayer = [this](size_t from, size_t to) {
        SDL_SetRenderTarget(renderer_, layer_);
        runDraws(frameDraws_.data() + from, to - from);
        SDL_SetRenderTarget(renderer_, currentTarget_);
    };
    size_t sent = 0;
    if (layerHit) {
        // Drawings after the layer that stayed the same since last frame join it.
        if (lastMatched > layerLength) {
            drawIntoLayer(layerLength, lastMatched);
            layerDraws_.insert(layerDraws_.end(),
                               frameDraws_.begin() + static_cast<std::ptrdiff_t>(layerLength),
                               frameDraws_.begin() + static_cast<std::ptrdiff_t>(lastMatched));
        }
        ++layerHits_;
        sent = layerDraws_.size();
    } else {
        double cost = 0;
        for (size_t i = 0; i < lastMatched; ++i) cost += costOf(frameDraws_[i]);
        // A layer costs one more copy of the picture in the frame that makes it.
        constexpr double kWorthIt = 2.0 * kPictureWidth * kPictureHeight;
        if (cost >= kWorthIt) {
            if (!layer_) layer_ = makeTarget(renderer_, kPictureFormat, kPictureWidth, kPictureHeight);
            if (layer_) {
                drawIntoLayer(0, lastMatched);
                layerDraws_.assign(frameDraws_.begin(),
                                   frameDraws_.begin() + static_cast<std::ptrdiff_t>(lastMatched));
                ++layerBuilds_;
                sent = lastMatched;
            }
        }
    }
    if (sent > 0) {
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(layer_, 255, 255, 255);
        SDL_SetTextureAlphaMod(layer_, 255);
        SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
        layerUsed_ = true;
    }
    runDraws(frameDraws_.data() + sent, held - sent);
}

void SdlGraphics::endRecording() {
    if (held_ > 0 || matchesLayer_ || matchesLast_) settleHeld();
    recording_ = false;
}

void SdlGraphics::endFrame() {
    lastDraws_.swap(frameDraws_);
    frameDraws_.clear();
    // A layer no frame draws any more lets its textures go.
    if (!layerUsed_) layerDraws_.clear();
    layerUsed_ = false;
}

void SdlGraphics::setLayerCache(bool on) {
    runQueue();
    cacheEnabled_ = on;
    frameDraws_.clear();
    lastDraws_.clear();
    layerDraws_.clear();
}

void SdlGraphics::run(const QueuedDraw& draw) {
    switch (draw.kind) {
    case QueuedDraw::Kind::Clear:
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        break;
    case QueuedDraw::Kind::Fill:
        SDL_SetRenderDrawBlendMode(renderer_, draw.blend);
        SDL_SetRenderDrawColor(renderer_, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
        SDL_RenderFillRect(renderer_, &draw.rect);
        break;
    case QueuedDraw::Kind::Copy:
        SDL_SetTextureBlendMode(draw.texture, draw.blend);
        SDL_SetTextureAlphaMod(draw.texture, draw.colour.a);
        SDL_SetTextureColorMod(draw.texture, draw.colour.r, draw.colour.g, draw.colour.b);
        if (draw.degrees == 0.0 && draw.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, draw.texture, &draw.rect, &draw.dst);
        else
            SDL_RenderCopyExF(renderer_, draw.texture, &draw.rect, &draw.dst, draw.degrees, nullptr,
                              draw.flip);
        break;
    }
}
