#include "rooms/pixel_collision.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

using engine::RefPtr;

std::unique_ptr<PixelCollision> PixelCollision::s_instance;

PixelCollision* PixelCollision::getInstance() {
    if (!s_instance) {
        s_instance.reset(new PixelCollision());
        // Its render target is a GL object: it goes with the engine, while the
        // GL context lives, not at the end of the process after the context.
        engine::Engine::current().atShutdown(destroyInstance);
    }
    return s_instance.get();
}

void PixelCollision::destroyInstance() {
    s_instance.reset();
}

PixelCollision::PixelCollision() {
    const engine::Size window = engine::Engine::current().getWinSize();
    Render_Target =
        engine::RenderTarget::create(static_cast<int>(window.width), static_cast<int>(window.height));
    Pixel_Reader = PixelReaderNode::create({0, 0});
}

PixelCollision::~PixelCollision() = default;

bool PixelCollision::collidesWithPoint(engine::Sprite* sprite, engine::Vec2 point) {
    engine::Renderer* renderer = engine::Renderer::current();
    const engine::Node* parent = sprite->getParent();
    if (!renderer || !parent) return false;

    const float pixelsPerPoint = engine::Engine::current().getContentScaleFactor();
    const engine::Vec2 pixel = parent->convertToWorldSpace(point) * pixelsPerPoint;
    // Beyond the target nothing is drawn or read (a touch on the window's top
    // row lands at y = 768): the buffer would still hold the last answer.
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= float(Render_Target->getPixelWidth()) ||
        pixel.y >= float(Render_Target->getPixelHeight()))
        return false;
    Pixel_Reader->setReadArea(pixel, {1, 1});
    // Only the pixel read is cleared and drawn: the answer is the same, and a
    // tap that tests ten items full-screen stays well inside one frame.
    renderer->setScissor(Pixel_Reader->readArea());
    Render_Target->beginWithClear(0, 0, 0, 0);
    renderer->setColorMask(true, false, false, true);
    // Alone, at its place on screen, with its own transform only.
    const engine::Vec2 p = sprite->getPosition();
    sprite->setPosition(parent->convertToWorldSpace(p));
    engine::RenderTarget::visitInto(*renderer, *sprite, engine::Affine{});
    engine::RenderTarget::visitInto(*renderer, *Pixel_Reader, engine::Affine{});
    Render_Target->end();
    renderer->setScissor(std::nullopt);
    renderer->setColorMask(true, true, true, true);
    renderer->flush();  // drawn and read before this returns

    sprite->setPosition(p);
    return Pixel_Reader->pixels()[0] != 0;
}

// --- PixelReaderNode ----------------------------------------------------------------

RefPtr<PixelCollision::PixelReaderNode> PixelCollision::PixelReaderNode::create(engine::Vec2 point) {
    RefPtr<PixelReaderNode> node(new PixelReaderNode());
    node->setReadArea(point, {1, 1});
    return node;
}

PixelCollision::PixelReaderNode::~PixelReaderNode() = default;

// A smaller area reuses the larger buffer; a larger one replaces it.
void PixelCollision::PixelReaderNode::setReadArea(engine::Vec2 point, engine::Size size) {
    const auto pixels = static_cast<std::size_t>(size.width * size.height);
    if (Buffer_Pixels < pixels) {
        Pixel_Buffer =
            std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(size.width * 4 * size.height));
        Buffer_Pixels = pixels;
    }
    Read_Point = point;
    Read_Size = size;
}

void PixelCollision::PixelReaderNode::draw(engine::Renderer& renderer, const engine::Affine&,
                                           std::uint8_t) const {
    renderer.addCustomCommand([this] { onDraw(); });
}

void PixelCollision::PixelReaderNode::onDraw() const {
    engine::Renderer::readPixels(static_cast<int>(Read_Point.x), static_cast<int>(Read_Point.y),
                                 static_cast<int>(Read_Size.width), static_cast<int>(Read_Size.height),
                                 Pixel_Buffer.get());
}
