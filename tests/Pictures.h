#pragma once

#include <cairo.h>
#include <cstdint>

namespace testing_support {

// Counts the pixels where two pictures of the same size differ (colour only).
inline int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    int diff = 0;
    for (int y = 0; y < h; ++y) {
        auto* ra = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(a) +
                                                    y * cairo_image_surface_get_stride(a));
        auto* rb = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(b) +
                                                    y * cairo_image_surface_get_stride(b));
        for (int x = 0; x < w; ++x)
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) ++diff;
    }
    return diff;
}

} // namespace testing_support
