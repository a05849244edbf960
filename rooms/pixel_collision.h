#pragma once
// The pixel-accurate hit test: does a sprite cover a point? The sprite is drawn
// alone into an offscreen target (red and alpha written only) and the pixel
// under the point is read back from the GPU: transparent parts of a picture,
// and drawn parts without red, never count. One instance serves every room;
// call it from a touch handler, never while a frame is being drawn.

#include <cstdint>
#include <memory>

#include "engine/core/node.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite.h"

class PixelCollision {
public:
    /// The instance, made on first use with the window's size; it lasts the
    /// run and goes with the engine (before the GL context) or at destroyInstance.
    static PixelCollision* getInstance();
    static void destroyInstance();
    virtual ~PixelCollision();

    /// Whether the drawn pixel of `sprite` under `point` (in the sprite's
    /// parent's space) has some red. The sprite is drawn with its own scale and
    /// rotation at its on-screen place (its ancestors' scale and rotation are
    /// left out); an invisible sprite is never hit. The sprite must have a parent.
    bool collidesWithPoint(engine::Sprite* sprite, engine::Vec2 point);

    /// Reads the pixels of an area of the framebuffer bound when the renderer
    /// runs its draw command, into a buffer that only ever grows.
    class PixelReaderNode : public engine::Node {
    public:
        static engine::RefPtr<PixelReaderNode> create(engine::Vec2 point);
        ~PixelReaderNode() override;
        void draw(engine::Renderer& renderer, const engine::Affine& world,
                  std::uint8_t opacity) const override;
        /// Sets the area (whole pixels, origin bottom left) by the buffer rule.
        void setReadArea(engine::Vec2 point, engine::Size size);
        const std::uint8_t* pixels() const { return Pixel_Buffer.get(); }
        /// The area read, in whole pixels.
        engine::PixelRect readArea() const {
            return {static_cast<int>(Read_Point.x), static_cast<int>(Read_Point.y),
                    static_cast<int>(Read_Size.width), static_cast<int>(Read_Size.height)};
        }

    private:
        void onDraw() const;
        engine::Vec2 Read_Point;
        engine::Size Read_Size;
        std::unique_ptr<std::uint8_t[]> Pixel_Buffer;  // 4 bytes a pixel, RGBA, rows bottom-up
        std::size_t Buffer_Pixels = 0;
    };

private:
    PixelCollision();
    static std::unique_ptr<PixelCollision> s_instance;
    engine::RefPtr<engine::RenderTarget> Render_Target;
    engine::RefPtr<PixelReaderNode> Pixel_Reader;
};
