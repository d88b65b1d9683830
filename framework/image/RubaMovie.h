#pragma once
// An image that stands for a movie among the resources: it has no pixels and no surface of
// its own, accepts any path, reports a single cel, and carries one flag. The drawing context
// draws nothing for it.
#include "framework/image/RubaImage.h"

namespace Ruba {

class RubaMovie : public RubaImage {
public:
    RubaMovie() = default;
    RubaMovie(const RubaMovie&) = delete;
    RubaMovie& operator=(const RubaMovie&) = delete;
    ~RubaMovie() override = default;

    int GetRowCount() override;
    int GetColumnCount() override;
    ZGraphic* GetTexture() override;
    // Any path loads; nothing is read.
    bool LoadFromFileNarrow(const std::string& path, bool withAlpha) override;
    bool LoadFromFile(const std::u16string& path, bool withAlpha) override;
    uint32_t* GetBits() override;
    void SetBits(const uint32_t* pixels, int width, int height) override;
    void SetPurgeBits(bool purge) override;
    void FlagBitsChanged() override;
    // The grid stays one cel whatever is asked.
    void SetRowCount(int rows) override;
    void SetColumnCount(int columns) override;

    // Destroys a movie made with new (the movie's own deleting destructor).
    virtual void DeleteMovie();
    virtual void EmptyMovieHook();
    virtual bool GetMovieFlag();
    virtual void SetMovieFlag();
    virtual void ClearMovieFlag();

private:
    bool movieFlag_ = false;
};

} // namespace Ruba
