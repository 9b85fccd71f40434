#pragma once
// A match table's look, on an object of its own in the match scene: the table's mesh built
// from the scene's table boxes (box colliders that are no triggers and have no renderer of
// their own) with its layout in the table material, a ball renderer on every ball the ball
// look accepts, the markings of the cloth (from the scene's ClothMarks, baked once into a
// texture), and the soft shadows of the balls and the cue on the cloth. Brought up to date
// in its late update, after the game has moved everything for the frame: the table is built
// again only when the scene's objects or a table box change.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "look/ClothMarks.h"
#include "look/TableLayout.h"
#include "platform/platform.h"

class CueLook;

class TableLook : public platform::Component {
public:
    // The look's object, made in `scene`, with the scene as it is now dressed.
    static TableLook& dress(platform::Scene& scene);

    void lateUpdate() override { refresh(); }
    // What the late update does.
    void refresh();

    const TableLayout& layout() const { return layout_; }
    const std::vector<TableLayout::Box>& boxes() const { return boxes_; }
    const platform::Mesh& mesh() const { return *mesh_; }
    const std::shared_ptr<platform::Material>& material() const { return material_; }
    // The balls' renderers, in the scene's order.
    const std::vector<platform::Ref<platform::MeshRenderer>>& balls() const { return balls_; }
    // How many shadows fall on the cloth this frame.
    int shadowCount() const { return shadowsShown_; }

private:
    struct SceneKey {
        platform::Ref<platform::GameObject> first;
        std::size_t objects = 0, components = 0;
        bool operator==(const SceneKey&) const = default;
    };
    SceneKey keyOf() const;
    void gather();
    void rebuild();
    void paintMarks(const ClothMarks::Drawing& drawing);
    std::uint64_t tableVersion() const;
    // True when it added renderers for them.
    bool placeShadows();

    SceneKey key_;
    std::vector<TableLayout::Box> boxes_;
    std::vector<platform::Vec3> pocketMarkers_;
    std::vector<platform::Ref<platform::MeshRenderer>> balls_;
    std::vector<platform::Ref<platform::MeshRenderer>> shadows_;
    platform::Ref<CueLook> cue_;
    std::shared_ptr<platform::Mesh> mesh_ = std::make_shared<platform::Mesh>();
    std::shared_ptr<platform::Material> material_;
    TableLayout layout_;
    std::uint64_t tableVersion_ = 0;
    int shadowsShown_ = 0;
};
