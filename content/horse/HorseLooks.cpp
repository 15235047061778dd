/*
 * Holds the fixed tables of horse and rider looks and hands out rows by number. Any integer is
 * accepted, since both lookups wrap it into the table first, and the references they return stay
 * valid for the whole program.
 */
#include "content/horse/HorseLooks.h"

namespace Content::Horse {

namespace {

// Bit 0 is the front left leg and bit 3 the hind right, so the hind pair is 4 + 8 = 12.
constexpr int k_FrontSocks = 0b0011;
constexpr int k_HindSocks = 0b1100;
constexpr int k_AllSocks = 0b1111;

// The row index is the horse's number, so moving a row gives that number another look. Values are
// positional, and the last two floats are girth, then height: the Grey at 1.15 and 0.92 is broad
// and low. A missing row would still compile, leaving null names and a height of 0.
const HorseLook k_Horses[k_HorseCount] = {
    {"Chestnut",
     "Amber",
     {0.62f, 0.32f, 0.14f, 1},
     {0.45f, 0.20f, 0.08f, 1},
     Face::Blaze,
     k_HindSocks,
     false,
     1.0f,
     1.0f},
    {"Bay",
     "Bramble",
     {0.45f, 0.24f, 0.12f, 1},
     {0.08f, 0.06f, 0.05f, 1},
     Face::Star,
     0,
     false,
     1.05f,
     1.0f},
    {"Black",
     "Midnight",
     {0.10f, 0.09f, 0.09f, 1},
     {0.04f, 0.04f, 0.04f, 1},
     Face::Plain,
     0,
     false,
     1.1f,
     1.06f},
    {"White",
     "Snowdrop",
     {0.95f, 0.94f, 0.91f, 1},
     {0.85f, 0.84f, 0.80f, 1},
     Face::Plain,
     0,
     false,
     0.92f,
     0.96f},
    {"Grey",
     "Pebble",
     {0.58f, 0.58f, 0.60f, 1},
     {0.35f, 0.35f, 0.37f, 1},
     Face::Star,
     k_FrontSocks,
     false,
     1.15f,
     0.92f},
    {"Palomino",
     "Goldie",
     {0.86f, 0.68f, 0.36f, 1},
     {0.97f, 0.94f, 0.84f, 1},
     Face::Blaze,
     k_AllSocks,
     false,
     0.95f,
     1.02f},
    {"Dun",
     "Dusty",
     {0.72f, 0.60f, 0.42f, 1},
     {0.25f, 0.18f, 0.12f, 1},
     Face::Plain,
     0,
     false,
     1.12f,
     0.94f},
    {"Buckskin",
     "Hazel",
     {0.80f, 0.63f, 0.38f, 1},
     {0.10f, 0.08f, 0.06f, 1},
     Face::Star,
     k_HindSocks,
     false,
     1.0f,
     1.04f},
    {"Pinto",
     "Rosie",
     {0.55f, 0.30f, 0.16f, 1},
     {0.92f, 0.90f, 0.86f, 1},
     Face::Blaze,
     k_AllSocks,
     true,
     1.05f,
     0.98f},
    {"Cremello",
     "Vanilla",
     {0.96f, 0.90f, 0.76f, 1},
     {1.00f, 0.98f, 0.92f, 1},
     Face::Plain,
     0,
     false,
     0.9f,
     1.05f},
    {"Liver",
     "Cocoa",
     {0.36f, 0.20f, 0.13f, 1},
     {0.28f, 0.15f, 0.10f, 1},
     Face::Star,
     k_FrontSocks,
     false,
     1.08f,
     1.0f},
    {"Silver",
     "Comet",
     {0.34f, 0.30f, 0.28f, 1},
     {0.88f, 0.88f, 0.90f, 1},
     Face::Blaze,
     0,
     true,
     0.95f,
     1.08f},
};

// Colours run shirt, trousers, helmet; as they share one type, swapping two would go unnoticed by
// the compiler.
const RiderLook k_Riders[k_RiderCount] = {
    {"Ava the Brave", {0.85f, 0.20f, 0.25f, 1}, {0.92f, 0.90f, 0.84f, 1}, {0.12f, 0.12f, 0.14f, 1}},
    {"Leo the Swift", {0.20f, 0.45f, 0.85f, 1}, {0.20f, 0.22f, 0.35f, 1}, {0.85f, 0.85f, 0.88f, 1}},
    {"Mia the Bold", {0.95f, 0.70f, 0.15f, 1}, {0.30f, 0.20f, 0.14f, 1}, {0.55f, 0.15f, 0.45f, 1}},
    {"Noah the Calm", {0.25f, 0.65f, 0.35f, 1}, {0.85f, 0.80f, 0.70f, 1}, {0.20f, 0.30f, 0.20f, 1}},
    {"Zoe the Wild", {0.60f, 0.30f, 0.75f, 1}, {0.15f, 0.15f, 0.18f, 1}, {0.95f, 0.55f, 0.70f, 1}},
    {"Finn the Wise", {0.15f, 0.15f, 0.20f, 1}, {0.60f, 0.55f, 0.45f, 1}, {0.60f, 0.20f, 0.15f, 1}},
};

// C++ keeps the sign of the dividend in %, so the count is added before a second %. With 12
// horses, -1 gives -1, then 11, and stays 11; 14 gives 2. The count must be above zero.
int Wrap(int n, int count) {
    return ((n % count) + count) % count;
}

} // namespace

const HorseLook& HorseLookOf(int n) {
    return k_Horses[Wrap(n, k_HorseCount)];
}

const RiderLook& RiderLookOf(int r) {
    return k_Riders[Wrap(r, k_RiderCount)];
}

} // namespace Content::Horse
