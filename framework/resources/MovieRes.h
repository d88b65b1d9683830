#pragma once
// A movie resource: the movie image once loaded, and whether it is to be preloaded.
#include <memory>

#include "framework/image/RubaMovie.h"
#include "framework/resources/BaseRes.h"

namespace Ruba {

class MovieRes : public BaseRes {
public:
    MovieRes() : BaseRes(kMovie) {}

    void ReleaseResource() override { movie.reset(); }
    bool IsLoaded() const override { return movie != nullptr; }

    std::unique_ptr<RubaMovie> movie;
    bool preload = false;
};

} // namespace Ruba
