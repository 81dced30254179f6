#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class SoftPicture;

// One drawing call of a frame, with everything that decides its pixels.
struct DrawCommand {
    enum class Kind : std::uint8_t { Copy, CopyEx, Fill, Geometry };
    Kind kind = Kind::Copy;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::uint8_t flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};  // a texture's colour and alpha mod, or a fill's colour
    SDL_Texture* texture = nullptr;       // not owned; only good while the frame is built and drawn
    const SoftPicture* soft = nullptr;    // the texture's pixels for the software compositor, if kept; likewise
    std::uint64_t picture = 0;            // which picture the texture holds, for comparing frames
    bool wholeTexture = true;
    SDL_Rect src{};                       // when not the whole texture
    SDL_FRect dst{};
    SDL_Rect pixels{};                    // dst as a software renderer fills it
    float angle = 0;                      // CopyEx, degrees clockwise on the screen
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // Geometry
    SDL_Rect solid{};                     // the texture's fully opaque part (Copy), if it has one worth using
    SDL_Rect bounds{};                    // the output pixels it can touch
    bool ambient = false;                 // drawn for a slow look of its own (DrawLook::ambient); not compared
};

// A frame as a list of drawing calls, so a frame can be compared with the
// one on screen and only what changed drawn again. The header holds what
// every frame starts with: the output's size, the picture's box inside it
// (bars around) and the colour behind the world.
class DrawList {
public:
    struct Header {
        int outputWidth = 0, outputHeight = 0;
        SDL_Rect box{};
        bool world = false;  // a camera: the box is filled with its colour
        SDL_Color background{0, 0, 0, 255};
        bool operator==(const Header& o) const;
    };

    void Begin(const Header& header);
    // Marks the calls that follow as drawn for an ambient look, or not.
    void SetAmbient(bool ambient) { ambient_ = ambient; }
    void Copy(SDL_Texture* texture, std::uint64_t picture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color color,
              SDL_BlendMode blend, const SDL_Rect* solid = nullptr, const SoftPicture* soft = nullptr);
    void CopyEx(SDL_Texture* texture, std::uint64_t picture, const SDL_Rect* src, const SDL_FRect& dst, SDL_Color color,
                SDL_BlendMode blend, float angle, int flip, const SoftPicture* soft = nullptr);
    void Fill(const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend);
    void Geometry(SDL_Texture* texture, std::uint64_t picture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount, SDL_BlendMode blend, const SoftPicture* soft = nullptr);

    const Header& header() const { return header_; }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    bool empty() const { return commands_.empty(); }

    // How two frames' calls are compared: by what a software renderer fills
    // (whole pixels), or by the exact coordinates a GPU filters with.
    enum class Compare : std::uint8_t { Pixels, Exact };
    bool Same(const DrawCommand& a, const DrawList& other, const DrawCommand& b, Compare how) const;

    // The output rectangles that differ between two frames: nothing when
    // they draw the same, the whole output when the header differs or most
    // of it changed. At most maxRects rectangles; they may overlap.
    // `onlyAmbient` (when given) tells whether every call that changed was
    // drawn for an ambient look, on both sides.
    static std::vector<SDL_Rect> Damage(const DrawList& before, const DrawList& after, Compare how, int maxRects = 16,
                                        bool* onlyAmbient = nullptr);

    // A number never given to another picture.
    static std::uint64_t NewPictureId();

private:
    void Push(DrawCommand c);
    Header header_;
    bool ambient_ = false;
    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
