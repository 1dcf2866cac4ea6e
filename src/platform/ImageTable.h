#pragma once
#include <climits>
#include <map>
#include <memory>
#include <utility>

// A rectangle of a sheet, in pixels.
struct ImageRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The image handles of a graphics back end: each handle shows a rectangle of a shared sheet.
// A derived image shares its source's sheet and outlives the source's handle; the last handle
// that refers to a sheet frees it. Handles are handed out in one order by every back end, so
// a run gets the same handles whether it draws pixels or not.
template <class Sheet>
class ImageTable {
  public:
    struct Image {
        std::shared_ptr<Sheet> sheet;
        ImageRect rect;
    };

    // Screen images larger than this on a side are refused.
    static constexpr int kMaxScreenImageSide = 8192;
    static bool screenImageSizeAllowed(int width, int height) {
        return width > 0 && height > 0 && width <= kMaxScreenImageSide && height <= kMaxScreenImageSide;
    }

    // A handle showing the whole sheet.
    int add(std::shared_ptr<Sheet> sheet, int width, int height) {
        return add(Image{std::move(sheet), ImageRect{0, 0, width, height}});
    }
    // A rectangle of an existing image; -1 when it does not lie wholly inside it.
    int derive(int source, int x, int y, int width, int height) {
        const Image* from = find(source);
        if (!from || width <= 0 || height <= 0 || x < 0 || y < 0) return -1;
        if (x > from->rect.width - width || y > from->rect.height - height) return -1;
        return add(Image{from->sheet, ImageRect{from->rect.x + x, from->rect.y + y, width, height}});
    }
    const Image* find(int handle) const {
        auto it = images_.find(handle);
        return it == images_.end() ? nullptr : &it->second;
    }
    bool size(int handle, int& width, int& height) const {
        const Image* image = find(handle);
        if (!image) return false;
        width = image->rect.width;
        height = image->rect.height;
        return true;
    }
    void erase(int handle) { images_.erase(handle); }
    void clear() { images_.clear(); }
    size_t count() const { return images_.size(); }

  private:
    int add(Image image) {
        int handle = nextHandle_;
        do {
            nextHandle_ = nextHandle_ == INT_MAX ? 1 : nextHandle_ + 1;
        } while (images_.count(nextHandle_) != 0);
        images_[handle] = std::move(image);
        return handle;
    }

    int nextHandle_ = 1;
    std::map<int, Image> images_;
};
