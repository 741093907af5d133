// Prints the alpha channel of an X window's own contents, a row a line of
// numbers 0..255, for the end-to-end runs of the real clock:
//   window_alpha WINDOW_ID
// A window without an alpha channel (not 32 bits deep) prints 255 for every
// pixel. Reads the window itself, not the screen: a compositor keeps an
// alpha window's pixels apart from what it blends them with.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const unsigned long id = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (argc != 2 || *end != '\0' || id == 0) {
        std::fprintf(stderr, "usage: window_alpha WINDOW_ID\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "window_alpha: no X display\n");
        return 1;
    }
    const auto window = xcb_window_t(id);
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const std::unique_ptr<xcb_get_image_reply_t, FreeReply> image(geometry
            ? xcb_get_image_reply(connection,
                  xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                      geometry->height, ~0u),
                  nullptr)
            : nullptr);
    if (!image) {
        std::fprintf(stderr, "window_alpha: window 0x%lx cannot be read\n", id);
        return 1;
    }
    // Z pixmaps of 24 and 32 bits deep hold 4 bytes a pixel, least
    // significant first on the little-endian servers the tests run.
    const uint8_t* pixels = xcb_get_image_data(image.get());
    const bool hasAlpha = image->depth == 32;
    for (int y = 0; y < geometry->height; ++y)
        for (int x = 0; x < geometry->width; ++x)
            std::printf("%d%c", hasAlpha ? pixels[(y * geometry->width + x) * 4 + 3] : 255,
                x + 1 < geometry->width ? ' ' : '\n');
    xcb_disconnect(connection);
    return 0;
}
