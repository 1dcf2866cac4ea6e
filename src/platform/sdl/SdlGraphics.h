#pragma once
#include "platform/GraphicsBackEnd.h"
#include "platform/ImageTable.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FileStore;

// Images and drawing over an SDL renderer. The picture is drawn into a 1280 × 720 render
// target, the back buffer, which present() shows letter-boxed; when the window is exactly
// 1280 × 720 the picture is drawn straight into the window instead, saving a full copy.
class SdlGraphics final : public GraphicsBackEnd {
  public:
    SdlGraphics(SDL_Renderer* renderer, const FileStore& data);
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;
    ~SdlGraphics() override;

    // Makes the back buffer; false when the renderer cannot draw into textures. A windowed
    // renderer may draw straight into its window.
    bool init(bool windowed);
    // False on renderers without custom blend modes: subtractive drawing is then skipped.
    bool subtractSupported() const { return subtractSupported_; }
    // True while the picture is drawn straight into the window.
    bool drawingToWindow() const { return pictureIsWindow_; }

    // --- images ---
    int loadImage(std::string_view gamePath) override;
    int loadImageFile(const std::string& realPath);
    void prefetchImage(std::string_view gamePath) override;
    // Pictures whose decoding was started and not yet taken by a load.
    size_t prefetchesWaiting() const { return prefetched_.size(); }
    int deriveImage(int source, int x, int y, int width, int height) override {
        return images_.derive(source, x, y, width, height);
    }
    void deleteImage(int handle) override { images_.erase(handle); }
    bool imageSize(int handle, int& width, int& height) const override {
        return images_.size(handle, width, height);
    }
    int makeScreenImage(int width, int height) override;
    void captureScreen(int handle) override;
    size_t imageCount() const override { return images_.count(); }

    // --- drawing ---
    void clear() override;
    void drawImage(int x, int y, int handle, bool transparent) override;
    void drawStretched(int x1, int y1, int x2, int y2, int handle, bool transparent) override;
    void drawRotated(double cx, double cy, double scale, double angle, int handle, bool transparent) override;
    void drawPart(int x, int y, int srcX, int srcY, int width, int height, int handle,
                  bool transparent) override;
    void drawBox(int x1, int y1, int x2, int y2, uint32_t colour, bool filled) override;
    void setBlend(BlendMode mode, int param) override;
    void setBrightness(int red, int green, int blue) override;
    void beginMask(int maskImage) override;
    void endMask() override;

    // --- the finished picture ---
    // Shows the back buffer letter-boxed in the window.
    void present() override;
    void flush() override;
    bool saveScreenshot(const std::string& pngPath) override;
    bool readPixel(int x, int y, uint8_t& red, uint8_t& green, uint8_t& blue) override;

  private:
    // One texture and the variants made from it on demand. Derived images share it; the
    // last handle that refers to it frees it.
    struct Sheet {
        SDL_Texture* texture = nullptr;
        SDL_Texture* opaque = nullptr;     // colour channels only, for drawing without transparency
        SDL_Texture* silhouette = nullptr; // white with the image's alpha, for masks
        std::string path;                  // where it was loaded from; empty for screen images
        int width = 0;
        int height = 0;
        bool hasAlpha = false;
        bool isTarget = false;
        // Screens captured into a screen image: its pixels change under the same texture.
        uint64_t captures = 0;
        ~Sheet();
    };
    using Image = ImageTable<Sheet>::Image;

    // A picture as the decoder leaves it, before it becomes a texture (which only the thread
    // of the renderer may make).
    struct Decoded {
        SDL_Surface* surface = nullptr;
        bool hasAlpha = false;
    };
    static Decoded decode(const std::string& realPath);
    std::map<std::string, std::future<Decoded>> prefetched_; // by real path

    const Image* find(int handle) const { return images_.find(handle); }
    void selectTarget(SDL_Texture* target);
    SDL_Texture* opaqueTexture(Sheet& sheet);
    // A screen image's texture, made on first use.
    SDL_Texture* screenTexture(Sheet& sheet);
    SDL_Texture* silhouetteTexture(Sheet& sheet);
    // Draws src of the image's sheet into dst with the current blend state.
    void drawTexture(const Image& image, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                     SDL_RendererFlip flip, bool transparent);
    void fillRect(const SDL_Rect& rect, SDL_BlendMode blend, SDL_Color colour);
    // Where the picture is drawn: the back buffer, or nullptr for the window itself.
    SDL_Texture* picture() const { return pictureIsWindow_ ? nullptr : backBuffer_; }
    void choosePictureTarget();
    // Copies a rectangle of the picture into a texture (same size, unscaled).
    void copyPicture(SDL_Texture* into, const SDL_Rect& src, const SDL_Rect& dst);
    bool readBackBuffer(const SDL_Rect& rect, Uint32 format, void* pixels, int pitch);

    SDL_Renderer* renderer_;
    const FileStore& data_;
    SDL_Texture* backBuffer_ = nullptr;
    SDL_Texture* maskLayer_ = nullptr;     // the picture plus what was drawn while masking
    SDL_Texture* maskComposite_ = nullptr; // that layer cut out by the mask's alpha
    SDL_Texture* currentTarget_ = nullptr;
    bool masking_ = false;
    Image maskImage_;

    BlendMode blendMode_ = BlendMode::None;
    int blendParam_ = 255;
    uint8_t bright_[3] = {255, 255, 255};
    SDL_BlendMode subtractBlend_;
    bool subtractSupported_ = false;
    bool windowed_ = false;
    bool pictureIsWindow_ = false;
    std::vector<Uint32> scratchPixels_; // read-back room for copies out of the window
    // The GL driver's glFlush, when the renderer draws through GL.
    using GlFlush = void (*)();
    GlFlush glFlush_ = nullptr;

    ImageTable<Sheet> images_;

    // Drawing waits in a short queue before it reaches the renderer, so that what a later
    // opaque drawing over the whole picture hides is never drawn (the title, for one, draws its
    // background additively and then opaque over the cleared picture). Anything that reads
    // pixels or changes the target sends the queue on first.
    struct QueuedDraw {
        enum class Kind { Clear, Fill, Copy } kind = Kind::Clear;
        std::shared_ptr<Sheet> keep; // the texture stays alive while it waits
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color colour{}; // draw colour, or the texture's colour and alpha modulation
        SDL_Rect rect{};    // source of a copy, or the filled rectangle
        SDL_FRect dst{};
        double degrees = 0.0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        uint64_t captures = 0; // of a screen image, when the drawing was asked for
    };
    // Long enough to hold a scene drawn in full under another that covers it (the title under
    // the opening's pages): about ten drawings there.
    static constexpr size_t kQueueLength = 64;
    void enqueue(QueuedDraw&& draw, bool hidesEverything);
    // Sends drawings in their order. A run of plain copies from one texture with one blend mode,
    // or of fills with one blend mode, goes to the renderer as one geometry call: the same
    // triangles the renderer would make of each, so the same pixels, at a fraction of the calls.
    void runDraws(const QueuedDraw* draws, size_t count);
    static bool batchable(const QueuedDraw& draw);
    void sendBatch(const QueuedDraw* draws, size_t count);
    bool batching_ = true;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    int64_t batchCalls_ = 0;   // geometry calls sent
    int64_t batchedDraws_ = 0; // drawings that went into them
    // Sends what waits: the held layer first, then the queue. Recording for the layer stops
    // here until the next drawing that covers the whole picture.
    void runQueue();
    void run(const QueuedDraw& draw);
    std::vector<QueuedDraw> queue_; // waiting from queueHead_ on
    size_t queueHead_ = 0;
    int64_t drawsSkipped_ = 0;

    // The cached layer. Most frames begin with the same drawings as the frame before (a
    // background, a frame picture, what stands still on it) and change only over them. From a
    // drawing that covers the picture on, the frame's drawings are recorded and held back
    // while they equal, one for one, the drawings the layer was made of or last frame's. A
    // frame that runs through the whole layer gets it as one copy; a run of drawings that
    // equals last frame's and is worth it becomes the new layer. Drawings are compared as
    // calls (texture, rectangles, blend, colour), never as pixels; a drawing of a screen image
    // equals another only if no screen was captured into it in between.
    static constexpr size_t kMostRecorded = 1 << 16;
    static bool sameDraw(const QueuedDraw& a, const QueuedDraw& b);
    static double costOf(const QueuedDraw& draw);
    void startRecording();
    // Decides what the held drawings become, and sends them.
    void settleHeld();
    void endRecording();
    void endFrame();
    bool cacheEnabled_ = true;
    bool recording_ = false;    // this frame's drawings go to frameDraws_
    bool matchesLayer_ = false; // every held drawing equals the layer's so far
    bool matchesLast_ = false;  // every held drawing equals last frame's so far
    size_t held_ = 0;           // leading drawings of frameDraws_ not sent yet
    size_t lastMatched_ = 0;    // of them, how many equal last frame's
    bool layerUsed_ = false;    // the layer was drawn this frame
    std::vector<QueuedDraw> frameDraws_;
    std::vector<QueuedDraw> lastDraws_;
    std::vector<QueuedDraw> layerDraws_; // what the layer holds; empty: no layer
    SDL_Texture* layer_ = nullptr;
    int64_t layerBuilds_ = 0;
    int64_t layerHits_ = 0;

  public:
    // Drawings that were never sent to the renderer because a later one covered them.
    int64_t drawsSkipped() const { return drawsSkipped_; }
    // Whether unchanged leading drawings are kept as one picture (on by default).
    void setLayerCache(bool on);
    // Whether runs of drawings that share a texture go as one geometry call (on by default).
    void setBatching(bool on);
    int64_t batchCalls() const { return batchCalls_; }
    int64_t batchedDraws() const { return batchedDraws_; }
    // Layers made, and frames that drew one instead of its drawings.
    int64_t layerBuilds() const { return layerBuilds_; }
    int64_t layerHits() const { return layerHits_; }
};
