/*
 * Checks where towers may stand: on a grid of cells, or on a single spot that takes any footprint.
 * Grids are made by MakeGrid with their size and tile template set during construction. The tests
 * then ask Fits(), change cells with Occupy() and Clear(), and convert between world points and
 * cells. Tiles are followed through the material they show, which switches between the two held by
 * Materials.
 */
#include "battle/placement/SingleTowerPlacementArea.h"
#include "battle/placement/TowerPlacementGrid.h"

#include "engine/physics/Colliders.h"
#include "engine/platform/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;
using namespace TowerDefense::Towers::Placement;

namespace {

// Two separate objects, so comparing pointers is enough to tell which one a tile is showing.
struct Materials {
    std::shared_ptr<Material> empty = std::make_shared<Material>("Empty");
    std::shared_ptr<Material> filled = std::make_shared<Material>("Filled");
};

TemplateRef TileTemplate(const Materials& m) {
    // The builder refers to the caller's Materials, which must therefore outlive any use of the
    // builder. The tests declare them ahead of the grid or spot.
    return MakeTemplate("Tile", [&m](SceneObject& root) {
        root.AddComponent<MeshRenderer>(Mesh::Quad());
        auto& tile = root.AddComponent<PlacementTile>();
        tile.emptyMaterial = m.empty;
        tile.filledMaterial = m.filled;
    });
}

TowerPlacementGrid& MakeGrid(IntVector2 dims, float gridSize = 1, TemplateRef tile = {},
                             Vector3 position = {}, Quaternion rotation = Quaternion::identity()) {
    // Dimensions, cell size and tile template are set inside the scope, because the grid derives
    // its collider and tiles from them when it comes up.
    World::BuildScope scope(World::current());
    SceneObject& o = CreateObject("Grid");
    o.transform().SetPositionAndRotation(position, rotation);
    o.AddComponent<BoxCollider>();
    auto& grid = o.AddComponent<TowerPlacementGrid>();
    grid.dimensions = dims;
    grid.gridSize = gridSize;
    grid.placementTileTemplateMobile = std::move(tile);
    return grid;
}

} // namespace

TEST(TowerPlacementGrid, FootprintsFitOverlapOrLeaveTheGrid) {
    Testing::TestWorld tw;
    // Four cells along x and three along y, where the grid's y runs along the world's z.
    TowerPlacementGrid& grid = MakeGrid({4, 3});
    struct Case {
        IntVector2 pos, size;
        TowerFitStatus status;
    };
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(grid.Fits(c.pos, c.size), c.status)
                << "at (" << c.pos.x << ", " << c.pos.y << ") size " << c.size.x << "x" << c.size.y;
    };
    // A footprint fits when its position plus its size stays within the grid: 3+2 = 5 passes the 4
    // columns, while 2+2 = 4 and 1+2 = 3 just touch both edges. For the largest int, adding the
    // size would overflow, and the answer must still be OutOfBounds.
    check({
        {{3, 0}, {2, 2}, TowerFitStatus::OutOfBounds},
        {{2, 1}, {2, 2}, TowerFitStatus::Fits},
        {{0, 0}, {4, 3}, TowerFitStatus::Fits},
        {{0, 0}, {5, 1}, TowerFitStatus::OutOfBounds},
        {{-1, 0}, {1, 1}, TowerFitStatus::OutOfBounds},
        {{0, 2}, {1, 2}, TowerFitStatus::OutOfBounds},
        {{2147483647, 0}, {2, 1}, TowerFitStatus::OutOfBounds},
    });
    // From (2, 1) a 2x2 footprint covers rows 1 and 2 and so meets the taken corner cell. From (2,
    // 0) it covers rows 0 and 1 and misses it.
    grid.Occupy({3, 2}, {1, 1});
    check({
        {{2, 1}, {2, 2}, TowerFitStatus::Overlaps},
        {{2, 0}, {2, 2}, TowerFitStatus::Fits},
        {{3, 2}, {1, 1}, TowerFitStatus::Overlaps},
    });
    grid.Clear({3, 2}, {1, 1});
    check({{{2, 1}, {2, 2}, TowerFitStatus::Fits}});

    // The collider covers the grid from its corner, with no height.
    const BoxCollider* box = grid.GetComponent<BoxCollider>();
    // The y of the dimensions becomes the collider's z. The centre is half the size, since the
    // grid starts at its object's position instead of being centred on it.
    EXPECT_EQ(box->size(), (Vector3{4, 0, 3}));
    EXPECT_EQ(box->center(), (Vector3{2, 0, 1.5f}));
}

TEST(TowerPlacementGrid, WorldAndCellsConvertWithEvenRounding) {
    Testing::TestWorld tw;
    // Half-size cells, moved; the turned grid is for points off the halfway lines, where a
    // rotation's rounding cannot tip the result.
    TowerPlacementGrid& moved = MakeGrid({8, 8}, 0.5f, {}, {10, 0, 5});
    TowerPlacementGrid& turned =
        MakeGrid({8, 8}, 0.5f, {}, {10, 0, 5}, Quaternion::Euler({0, 90, 0}));
    // The point is given in the grid's local units, and the cell is the lower corner of the
    // footprint around it.
    struct Case {
        const char* name;
        bool turn;
        float lx, lz;
        IntVector2 size, cell;
    };
    // The expected cell is the point divided by 0.5, less half the footprint, rounded. For 1.2 and
    // 1.7 with size 1 that is 1.9 and 2.9, so (2, 3); with size 2 it is 1.4 and 2.4, so (1, 2). A
    // tie goes to the even number: 0.5 to 0, 1.5 to 2 and -1.5 to -2.
    for (const Case& c : std::vector<Case>{
             {"inside cell (2, 3)", true, 1.2f, 1.7f, {1, 1}, {2, 3}},
             {"a 2x2 footprint snaps to the nearest cell corner", true, 1.2f, 1.7f, {2, 2}, {1, 2}},
             {"before the corner gives negative cells", true, -0.8f, -0.3f, {1, 1}, {-2, -1}},
             {"halfway between 0 and 1 goes to 0", false, 0.5f, 0.75f, {1, 1}, {0, 1}},
             {"halfway between 1 and 2 goes to 2", false, 1.0f, 1.25f, {1, 1}, {2, 2}},
             {"halfway below 0 goes to -2", false, -0.5f, 0.25f, {1, 1}, {-2, 0}},
         }) {
        const TowerPlacementGrid& grid = c.turn ? turned : moved;
        const Transform& t = grid.transform();
        auto world = [&](float lx, float lz) { return t.TransformPoint({lx, 0, lz}); };
        SCOPED_TRACE(c.name);
        const IntVector2 cell = grid.WorldToGrid(world(c.lx, c.lz), c.size);
        EXPECT_EQ(cell, c.cell);
        const Vector3 centre = grid.GridToWorld(cell, c.size);
        // The centre lies half a footprint past the cell's corner, scaled by the cell size: cell 2
        // with size 1 gives (2 + 0.5) * 0.5 = 1.25.
        const Vector3 expected = world((float(c.cell.x) + float(c.size.x) * 0.5f) * 0.5f,
                                       (float(c.cell.y) + float(c.size.y) * 0.5f) * 0.5f);
        EXPECT_NEAR((centre - expected).magnitude(), 0, 1e-4f);
        // Snapping must agree with converting to a cell and back.
        EXPECT_NEAR(
            (PlacementAreaExtensions::Snap(grid, world(c.lx, c.lz), c.size) - centre).magnitude(),
            0, 1e-4f);
    }
}

TEST(TowerPlacementGrid, TilesSwitchAndBadFootprintsThrow) {
    Testing::TestWorld tw;
    Materials m;
    TowerPlacementGrid& grid = MakeGrid({4, 3}, 1, TileTemplate(m), {0, 1, 0});
    Transform* container = grid.transform().Find("Container");
    ASSERT_NE(container, nullptr);
    // One tile for each cell: 4 * 3 = 12.
    EXPECT_EQ(container->childCount(), 12);
    PlacementTile* tile = grid.TileAt({1, 2});
    ASSERT_NE(tile, nullptr);
    // Cell (1, 2) has its middle at (1.5, 2.5). The height is the grid's 1 plus a lift of 0.01.
    EXPECT_NEAR((tile->transform().position() - Vector3{1.5f, 1.01f, 2.5f}).magnitude(), 0, 1e-5f);
    auto material = [](PlacementTile* t) {
        return t->GetComponent<MeshRenderer>()->sharedMaterial();
    };
    EXPECT_EQ(material(tile), m.empty);
    // The footprint covers columns 1 to 2 and rows 1 to 2, so the tile at (1, 2) changes and its
    // neighbour at (0, 2) does not.
    grid.Occupy({1, 1}, {2, 2});
    EXPECT_EQ(material(tile), m.filled);
    EXPECT_EQ(material(grid.TileAt({0, 2})), m.empty);
    grid.Clear({1, 1}, {2, 2});
    EXPECT_EQ(material(tile), m.empty);

    struct Case {
        IntVector2 pos, size;
        const char* message;
        const char* param;
    };
    // A width of 5 fits nowhere on 4 columns, so the size is blamed. A width of 2 would fit
    // elsewhere, so the position is blamed.
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {5, 1}, "Given dimensions do not fit in our grid", "size"},
             {{3, 0}, {2, 1}, "Given footprint is out of range of our grid", "gridPos"},
             {{0, -1}, {1, 1}, "Given footprint is out of range of our grid", "gridPos"},
         }) {
        // Occupy() and Clear() must reject the same footprints with the same error.
        for (bool occupy : {true, false}) {
            try {
                occupy ? grid.Occupy(c.pos, c.size) : grid.Clear(c.pos, c.size);
                ADD_FAILURE() << "no error for " << c.message;
            } catch (const InvalidArgumentError& e) {
                EXPECT_STREQ(e.what(), c.message);
                EXPECT_EQ(e.paramName(), c.param);
            }
        }
    }
}

TEST(SingleTowerPlacementArea, OneSpotForAnyFootprint) {
    Testing::TestWorld tw;
    Materials m;
    // Declared outside the scope, so that the checks run after the area's construction has
    // finished.
    SingleTowerPlacementArea* spot = nullptr;
    {
        World::BuildScope scope(tw.world());
        SceneObject& o = CreateObject("Spot");
        o.transform().SetPosition({4, 0, 2});
        spot = &o.AddComponent<SingleTowerPlacementArea>();
        spot->placementTileTemplateMobile = TileTemplate(m);
    }
    // The spot has a single cell, so a far-off point still maps to (0, 0), and any cell maps back
    // to the spot's own position.
    EXPECT_EQ(spot->WorldToGrid({100, 0, 100}, {3, 3}), IntVector2::zero());
    EXPECT_EQ(spot->GridToWorld({5, 5}, {2, 2}), (Vector3{4, 0, 2}));
    ASSERT_NE(spot->tile(), nullptr);
    EXPECT_NEAR(spot->tile()->transform().localPosition().y, 0.05f, 1e-6f);
    EXPECT_EQ(spot->Fits({0, 0}, {9, 9}), TowerFitStatus::Fits);
    spot->Occupy({}, {2, 2});
    EXPECT_EQ(spot->Fits({0, 0}, {1, 1}), TowerFitStatus::Overlaps);
    EXPECT_EQ(spot->tile()->GetComponent<MeshRenderer>()->sharedMaterial(), m.filled);
    // The size given here differs from the one occupied: clearing frees the whole spot regardless
    // of the footprint.
    spot->Clear({}, {});
    EXPECT_EQ(spot->Fits({0, 0}, {1, 1}), TowerFitStatus::Fits);
}
