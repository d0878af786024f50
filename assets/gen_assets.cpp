// Draws Quorvane's icon and all its pictures at build time, so the repo keeps
// no binary art. Host tool: standard C++17 only.
//   usage: gen_assets [--raw] OUTDIR
// Pictures are written packed (NAME.lzb, see lz_pack.h); --raw writes them as
// uncompressed 8-bit BMPs (NAME.bmp) instead, to compare with.
#include "lz_pack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Rgb { double r, g, b; };
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// 256 colours = 32 steps of a background ramp x 8 steps toward a highlight.
// Drawing in (ramp, highlight) terms means no colour quantizer is needed and
// flat areas stay flat, which is what makes packing effective.
struct Palette {
    std::vector<std::pair<double, Rgb>> stops;
    Rgb hi;
    double w[8];

    Rgb ramp(double t) const {
        for (size_t i = 1; i < stops.size(); ++i)
            if (t <= stops[i].first)
                return mix(stops[i - 1].second, stops[i].second,
                           (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first));
        return stops.back().second;
    }
    Rgb entry(int i) const { return mix(ramp((i >> 3) / 31.0), hi, w[i & 7]); }
    uint8_t index(double t, double a) const {
        int b = (int)std::lround(clamp01(t) * 31), g = 0;
        for (int k = 1; k < 8; ++k)
            if (std::fabs(a - w[k]) < std::fabs(a - w[g])) g = k;
        return (uint8_t)(b * 8 + g);
    }
    void write(Bytes& o, bool black0) const {
        for (int i = 0; i < 256; ++i) {
            Rgb c = entry(i);
            if (black0 && i == 0) c = {0, 0, 0};
            o.push_back((uint8_t)std::lround(std::clamp(c.b, 0.0, 255.0)));
            o.push_back((uint8_t)std::lround(std::clamp(c.g, 0.0, 255.0)));
            o.push_back((uint8_t)std::lround(std::clamp(c.r, 0.0, 255.0)));
            o.push_back(0);
        }
    }
};

// The photo and banner share one ramp so they read as one set.
const std::vector<std::pair<double, Rgb>> kSceneRamp = {
    {0.0, {4, 10, 30}}, {0.35, {9, 36, 88}}, {0.7, {12, 82, 126}}, {1.0, {24, 136, 148}}};

// A canvas holds the ramp position t and highlight amount a per pixel.
struct Canvas {
    int w, h;
    std::vector<double> t, a;
    Canvas(int w_, int h_) : w(w_), h(h_), t(w_ * h_, 0.0), a(w_ * h_, 0.0) {}
    // Screen blend: overlapping glows brighten without clipping hard.
    void glow(int i, double v) { a[i] = 1 - (1 - a[i]) * (1 - clamp01(v)); }
    Bytes indices(const Palette& p) const {
        Bytes o(w * h);
        for (int i = 0; i < w * h; ++i) o[i] = p.index(t[i], a[i]);
        return o;
    }
};

void put16(Bytes& o, uint32_t v) { o.push_back(v & 255); o.push_back((v >> 8) & 255); }
void put32(Bytes& o, uint32_t v) { put16(o, v & 0xffff); put16(o, v >> 16); }

void put_info_header(Bytes& o, int w, int h, uint32_t compression, uint32_t image_size, uint32_t colours) {
    put32(o, 40); put32(o, w); put32(o, h); put16(o, 1); put16(o, 8);
    put32(o, compression); put32(o, image_size);
    put32(o, 2835); put32(o, 2835); put32(o, colours); put32(o, 0);
}

bool save(const std::string& path, const Bytes& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) { std::perror(path.c_str()); return false; }
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return (std::fclose(f) == 0) && ok;
}

// Writes an 8-bit picture of palette indices; `palette` holds BGRA quads, as
// few as the picture uses, since every entry costs 4 bytes in the program.
// Packed, it is the bitmap's header, palette and rows, bottom row first (a
// packed DIB, as a BITMAP resource holds it), after its size in 4 bytes;
// raw, the same with a BMP file header.
bool write_indexed(const std::string& name, int w, int h, const Bytes& px, const Bytes& palette, bool raw) {
    Bytes dib;
    int stride = (w + 3) & ~3;
    put_info_header(dib, w, h, 0, (uint32_t)(stride * h), (uint32_t)palette.size() / 4);
    dib.insert(dib.end(), palette.begin(), palette.end());
    for (int y = h - 1; y >= 0; --y) {
        dib.insert(dib.end(), px.begin() + (size_t)y * w, px.begin() + (size_t)(y + 1) * w);
        dib.resize(dib.size() + (stride - w), 0);
    }
    Bytes o;
    if (raw) {
        uint32_t off = 14 + 40 + (uint32_t)palette.size();
        o.push_back('B'); o.push_back('M');
        put32(o, 14 + (uint32_t)dib.size()); put32(o, 0); put32(o, off);
        o.insert(o.end(), dib.begin(), dib.end());
        return save(name + ".bmp", o);
    }
    put32(o, (uint32_t)dib.size());
    Bytes packed = quorvane::LzPack(dib);
    o.insert(o.end(), packed.begin(), packed.end());
    return save(name + ".lzb", o);
}

bool write_bmp(const std::string& path, const Canvas& c, const Palette& p, bool raw) {
    Bytes palette;
    p.write(palette, false);
    return write_indexed(path, c.w, c.h, c.indices(p), palette, raw);
}

// ---- geometry -------------------------------------------------------------

struct Seg { double ax, ay, bx, by; };

double seg_dist(double px, double py, const Seg& s) {
    double dx = s.bx - s.ax, dy = s.by - s.ay, l2 = dx * dx + dy * dy;
    double u = l2 > 0 ? clamp01(((px - s.ax) * dx + (py - s.ay) * dy) / l2) : 0;
    return std::hypot(px - s.ax - u * dx, py - s.ay - u * dy);
}

double rrect_sdf(double x, double y, double c, double half, double r) {
    double qx = std::fabs(x - c) - (half - r), qy = std::fabs(y - c) - (half - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

bool in_poly(double x, double y, const std::vector<std::pair<double, double>>& p) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
            in = !in;
    return in;
}

// ---- icon -----------------------------------------------------------------

const Palette kIconPal = {
    {{0.0, {8, 20, 52}}, {0.3, {18, 62, 150}}, {0.65, {34, 120, 214}}, {1.0, {96, 196, 250}}},
    {255, 255, 255}, {0, 0.14, 0.28, 0.42, 0.57, 0.71, 0.86, 1}};

struct IconImage { int n; Bytes idx; std::vector<bool> opaque; };

IconImage draw_icon(int n) {
    // Lightning bolt on a 16-unit grid, y down; edges sit on pixel lines at
    // 16x16 so the small icon stays sharp.
    std::vector<std::pair<double, double>> bolt = {
        {8, 2}, {12, 2}, {9.5, 7}, {12.5, 7}, {5.5, 14.5}, {7, 9}, {4, 9}};
    for (auto& p : bolt) p = {p.first / 16, p.second / 16};
    const double half = n / 2.0 - 0.02, radius = n * 0.22, border = n >= 32 ? 1.4 : 1.0;
    const double shadow = n >= 32 ? 1.3 : 1.0;
    const int ss = 8;
    IconImage img{n, Bytes(n * n), std::vector<bool>(n * n)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double cover = 0, tsum = 0, bolt_cov = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    double px = x + (sx + 0.5) / ss, py = y + (sy + 0.5) / ss;
                    double d = rrect_sdf(px, py, n / 2.0, half, radius);
                    if (d > 0) continue;
                    cover += 1;
                    double u = px / n, v = py / n;
                    // Light from the top-left; the thin dark rim keeps the
                    // 1-bit mask edge crisp on any desktop colour.
                    double t = d > -border ? 0.04 : 0.92 - 0.55 * (u + v) / 2 - (v < 0.5 ? 0 : 0.05);
                    if (in_poly(u, v, bolt)) bolt_cov += 1;
                    else if (in_poly((px - shadow) / n, (py - shadow) / n, bolt)) t -= 0.28;
                    tsum += t;
                }
            int i = y * n + x;
            img.opaque[i] = cover >= ss * ss / 2;
            if (!img.opaque[i]) continue;
            // Steeper edge ramp at 16x16: fewer in-between shades, crisper shape.
            double a = bolt_cov / cover;
            if (n < 32) a = clamp01((a - 0.5) * 1.6 + 0.5);
            img.idx[i] = kIconPal.index(std::max(tsum / cover, 1.0 / 31), a);
        }
    return img;
}

bool write_ico(const std::string& path) {
    std::vector<IconImage> imgs = {draw_icon(32), draw_icon(16)};
    std::vector<Bytes> blobs;
    for (const IconImage& im : imgs) {
        int n = im.n, mask_stride = ((n + 31) / 32) * 4;
        Bytes b;
        uint32_t xor_size = n * n, and_size = mask_stride * n;
        put_info_header(b, n, n * 2, 0, xor_size + and_size, 256);
        kIconPal.write(b, true);  // index 0 is black so masked pixels leave the screen alone
        for (int y = n - 1; y >= 0; --y)
            for (int x = 0; x < n; ++x) b.push_back(im.opaque[y * n + x] ? im.idx[y * n + x] : 0);
        for (int y = n - 1; y >= 0; --y) {
            Bytes row(mask_stride, 0);
            for (int x = 0; x < n; ++x)
                if (!im.opaque[y * n + x]) row[x / 8] |= 0x80 >> (x % 8);
            b.insert(b.end(), row.begin(), row.end());
        }
        blobs.push_back(b);
    }
    Bytes o;
    put16(o, 0); put16(o, 1); put16(o, (uint32_t)imgs.size());
    uint32_t off = 6 + 16 * (uint32_t)imgs.size();
    for (size_t k = 0; k < imgs.size(); ++k) {
        o.push_back((uint8_t)imgs[k].n); o.push_back((uint8_t)imgs[k].n);
        o.push_back(0); o.push_back(0);  // 0 colours means 256
        put16(o, 1); put16(o, 8); put32(o, (uint32_t)blobs[k].size()); put32(o, off);
        off += (uint32_t)blobs[k].size();
    }
    for (const Bytes& b : blobs) o.insert(o.end(), b.begin(), b.end());
    return save(path, o);
}

// ---- network motif ----------------------------------------------------------

struct Node { double x, y, r, b; };

uint32_t g_seed = 0x51ab7e3u;
double rnd() { g_seed = g_seed * 1664525u + 1013904223u; return (g_seed >> 8) / 16777216.0; }

// Places nodes with a minimum spacing and links each to its two nearest.
void network(Canvas& c, int count, double x0, double y0, double x1, double y1, double min_gap,
             double scale, double line_amt) {
    std::vector<Node> nodes;
    for (int tries = 0; (int)nodes.size() < count && tries < 5000; ++tries) {
        Node nd{x0 + rnd() * (x1 - x0), y0 + rnd() * (y1 - y0), 0, 0};
        bool ok = true;
        for (const Node& o : nodes) ok = ok && std::hypot(o.x - nd.x, o.y - nd.y) >= min_gap;
        if (!ok) continue;
        bool hub = rnd() < 0.3;
        nd.r = scale * (hub ? 2.6 + rnd() : 1.2 + 0.6 * rnd());
        nd.b = hub ? 1.0 : 0.55 + 0.35 * rnd();
        nodes.push_back(nd);
    }
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t i = 0; i < nodes.size(); ++i) {
        std::vector<std::pair<double, size_t>> d;
        for (size_t j = 0; j < nodes.size(); ++j)
            if (j != i) d.push_back({std::hypot(nodes[i].x - nodes[j].x, nodes[i].y - nodes[j].y), j});
        std::sort(d.begin(), d.end());
        for (size_t k = 0; k < 2 && k < d.size(); ++k) {
            std::pair<size_t, size_t> p = std::minmax(i, d[k].second);
            if (std::find(pairs.begin(), pairs.end(), p) == pairs.end()) pairs.push_back(p);
        }
    }
    std::vector<Seg> links;
    for (auto [i, j] : pairs) links.push_back({nodes[i].x, nodes[i].y, nodes[j].x, nodes[j].y});
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double px = x + 0.5, py = y + 0.5;
            int i = y * c.w + x;
            for (const Seg& s : links) {
                double d = seg_dist(px, py, s);
                if (d < 1.5) c.glow(i, line_amt * clamp01(1.0 - d * 0.8));
            }
            for (const Node& n : nodes) {
                double d = std::hypot(px - n.x, py - n.y), halo = n.r * 4.5;
                if (d > halo * 2.2) continue;
                c.glow(i, n.b * 0.5 * std::exp(-(d * d) / (halo * halo)));
                c.glow(i, n.b * clamp01(n.r - d + 0.5));
            }
        }
}

// Long faint diagonal streaks of light, soft across their width.
void streak(Canvas& c, double ax, double ay, double bx, double by, double width, double amt) {
    Seg s{ax, ay, bx, by};
    double len = std::hypot(bx - ax, by - ay);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double px = x + 0.5, py = y + 0.5, d = seg_dist(px, py, s);
            if (d > width * 3) continue;
            double u = clamp01(((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / (len * len));
            c.glow(y * c.w + x, amt * std::sin(u * M_PI) * std::exp(-(d * d) / (width * width)));
        }
}

bool write_photo(const std::string& path, bool raw) {
    Palette pal{kSceneRamp, {178, 238, 255}, {0, 0.04, 0.09, 0.16, 0.25, 0.38, 0.60, 1}};
    Canvas c(240, 516);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double dx = x - 170.0, dy = y - 150.0;
            c.t[y * c.w + x] = 0.06 + 0.86 * y / (c.h - 1.0) + 0.14 * std::exp(-(dx * dx + dy * dy) / (2 * 95.0 * 95.0));
        }
    streak(c, -20, 300, 260, 120, 2.2, 0.16);
    streak(c, -20, 420, 260, 250, 1.4, 0.10);
    network(c, 17, 18, 24, 222, 492, 62, 1.0, 0.26);
    return write_bmp(path, c, pal, raw);
}

// ---- banner text ------------------------------------------------------------

// Glyphs are stroked centre-lines in units of cap height, y up from the baseline.
struct Glyph { std::vector<Seg> segs; double width; };

void line(Glyph& g, double ax, double ay, double bx, double by) { g.segs.push_back({ax, ay, bx, by}); }
void arc(Glyph& g, double cx, double cy, double rx, double ry, double a0, double a1) {
    const int steps = 24;
    for (int k = 0; k < steps; ++k) {
        double p = (a0 + (a1 - a0) * k / steps) * M_PI / 180, q = (a0 + (a1 - a0) * (k + 1) / steps) * M_PI / 180;
        line(g, cx + rx * std::cos(p), cy + ry * std::sin(p), cx + rx * std::cos(q), cy + ry * std::sin(q));
    }
}

Glyph glyph(char ch) {
    const double x = 0.70;  // x-height
    Glyph g;
    switch (ch) {
    case 'C': arc(g, 0.45, 0.5, 0.45, 0.5, 42, 318); g.width = 0.80; break;
    case 'O': arc(g, 0.48, 0.5, 0.48, 0.5, 0, 360); g.width = 0.96; break;
    case 'o': arc(g, 0.32, x / 2, 0.32, x / 2, 0, 360); g.width = 0.64; break;
    case 'c': arc(g, 0.32, x / 2, 0.32, x / 2, 45, 315); g.width = 0.56; break;
    case 'e': line(g, 0, x / 2, 0.64, x / 2); arc(g, 0.32, x / 2, 0.32, x / 2, 0, 320); g.width = 0.64; break;
    case 'p': line(g, 0, x, 0, -0.30); arc(g, 0.32, x / 2, 0.32, x / 2, 0, 360); g.width = 0.64; break;
    case 'i': line(g, 0, 0, 0, x); line(g, 0, 0.95, 0, 0.95); g.width = 0; break;
    case 'n': line(g, 0, 0, 0, x); arc(g, 0.28, 0.42, 0.28, 0.28, 180, 0); line(g, 0.56, 0.42, 0.56, 0);
        g.width = 0.56; break;
    case 'm': line(g, 0, 0, 0, x);
        arc(g, 0.24, 0.44, 0.24, 0.26, 180, 0); line(g, 0.48, 0.44, 0.48, 0);
        arc(g, 0.72, 0.44, 0.24, 0.26, 180, 0); line(g, 0.96, 0.44, 0.96, 0);
        g.width = 0.96; break;
    case 't': line(g, 0.16, 0.92, 0.16, 0.14); arc(g, 0.34, 0.14, 0.18, 0.14, 180, 270);
        line(g, 0.34, 0, 0.42, 0); line(g, 0, x, 0.40, x); g.width = 0.42; break;
    case 'z': line(g, 0, x, 0.54, x); line(g, 0.54, x, 0, 0); line(g, 0, 0, 0.54, 0); g.width = 0.54; break;
    case 'r': line(g, 0, 0, 0, x); arc(g, 0.32, 0.40, 0.32, 0.30, 180, 62); g.width = 0.47; break;
    case 'Q': arc(g, 0.48, 0.5, 0.48, 0.5, 0, 360); line(g, 0.60, 0.24, 0.96, -0.08); g.width = 0.96; break;
    case 'A': line(g, 0, 0, 0.36, 1); line(g, 0.36, 1, 0.72, 0); line(g, 0.13, 0.34, 0.59, 0.34); g.width = 0.72; break;
    case 'H': line(g, 0, 0, 0, 1); line(g, 0.64, 0, 0.64, 1); line(g, 0, 0.5, 0.64, 0.5); g.width = 0.64; break;
    case 'S': arc(g, 0.29, 0.75, 0.29, 0.25, 25, 270); arc(g, 0.29, 0.25, 0.29, 0.25, 90, -155); g.width = 0.58; break;
    case 'T': line(g, 0, 1, 0.62, 1); line(g, 0.31, 1, 0.31, 0); g.width = 0.62; break;
    case 'Y': line(g, 0, 1, 0.32, 0.48); line(g, 0.64, 1, 0.32, 0.48); line(g, 0.32, 0.48, 0.32, 0); g.width = 0.64; break;
    case 'a': arc(g, 0.31, x / 2, 0.31, x / 2, 0, 360); line(g, 0.62, x, 0.62, 0); g.width = 0.62; break;
    case 'b': line(g, 0, 1, 0, 0); arc(g, 0.31, x / 2, 0.31, x / 2, 0, 360); g.width = 0.62; break;
    case 'd': arc(g, 0.31, x / 2, 0.31, x / 2, 0, 360); line(g, 0.62, 1, 0.62, 0); g.width = 0.62; break;
    case 'l': line(g, 0, 0, 0, 1); g.width = 0; break;
    case 's': arc(g, 0.24, x * 0.75, 0.24, x / 4, 25, 270); arc(g, 0.24, x / 4, 0.24, x / 4, 90, -155); g.width = 0.48; break;
    case 'u': line(g, 0, x, 0, 0.28); arc(g, 0.28, 0.28, 0.28, 0.28, 180, 360); line(g, 0.56, x, 0.56, 0);
        g.width = 0.56; break;
    case 'v': line(g, 0, x, 0.28, 0); line(g, 0.28, 0, 0.56, x); g.width = 0.56; break;
    case '!': line(g, 0, 1, 0, 0.32); line(g, 0, 0, 0, 0); g.width = 0; break;
    default: g.width = 0.22; break;  // space
    }
    return g;
}

// Straight-sided letters need a little more room than round ones for the
// space between letters to look even; `bear` is that extra per straight side.
double advance(const std::string& text, size_t i, double gap, double bear) {
    auto straight = [](char ch, bool left) {
        return std::string(left ? "bhilmnpruHI!" : "adhilmnuHI!").find(ch) != std::string::npos;
    };
    double a = glyph(text[i]).width + gap;
    if (i + 1 < text.size()) a += bear * (straight(text[i], false) + straight(text[i + 1], true));
    return a;
}

// Pen moves by advance() in cap heights; `x` is the centre line of the first
// stroke.
std::vector<Seg> text_segs(const std::string& text, double x, double base, double size, double gap,
                           double bear = 0) {
    std::vector<Seg> segs;
    for (size_t i = 0; i < text.size(); ++i) {
        for (const Seg& s : glyph(text[i]).segs)
            segs.push_back({x + s.ax * size, base - s.ay * size, x + s.bx * size, base - s.by * size});
        x += advance(text, i, gap, bear) * size;
    }
    return segs;
}

// Distance from the first stroke's centre line to the last one's.
double text_span(const std::string& text, double size, double gap, double bear) {
    double w = 0;
    for (size_t i = 0; i < text.size(); ++i) w += advance(text, i, gap, bear) * size;
    return w - gap * size;
}

bool write_banner(const std::string& path, bool raw) {
    Palette pal{kSceneRamp, {244, 250, 255}, {0, 0.14, 0.28, 0.42, 0.57, 0.71, 0.86, 1}};
    Canvas c(464, 46);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.t[y * c.w + x] = 0.10 + 0.80 * std::pow(x / (c.w - 1.0), 1.3);
    network(c, 6, 408, 7, 457, 39, 15, 0.55, 0.22);

    const double size = 23, stroke = 0.17 * size, gap = 0.28, base = 32;
    std::vector<Seg> segs = text_segs("Connection Optimizer", 16 + stroke / 2, base, size, gap);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            double d = 1e9;
            for (const Seg& s : segs) d = std::min(d, seg_dist(x + 0.5, y + 0.5, s));
            c.glow(y * c.w + x, clamp01(stroke / 2 - d + 0.5));
        }
    // A hairline along the bottom separates the banner from the dialog body.
    for (int x = 0; x < c.w; ++x) c.glow((c.h - 1) * c.w + x, 0.28);
    return write_bmp(path, c, pal, raw);
}

// ---- main window, splash and buttons ------------------------------------------

// Drawn in colour, but every layer is blended in a few fixed steps and
// gradients run in flat bands, so a picture has few distinct colours for a
// short palette, and flat or row-wise areas repeat, which packs well.
struct Pic {
    int w, h;
    std::vector<Rgb> px;
    Pic(int w_, int h_) : w(w_), h(h_), px(w_ * h_, Rgb{0, 0, 0}) {}
};

Rgb hex(uint32_t v) { return {double(v >> 16 & 255), double(v >> 8 & 255), double(v & 255)}; }
double snap(double v, int steps) { return std::round(clamp01(v) * steps) / steps; }

using Ramp = std::vector<std::pair<double, Rgb>>;
Rgb ramp_at(const Ramp& r, double t) {
    for (size_t i = 1; i < r.size(); ++i)
        if (t <= r[i].first) return mix(r[i - 1].second, r[i].second, (t - r[i - 1].first) / (r[i].first - r[i - 1].first));
    return r.back().second;
}

struct Box { double x0, y0, x1, y1; };

// Blends colour(x, y) over the pixels of `b` by cover(px, py) taken at pixel
// centres and rounded to `steps` levels.
template <class Cover, class Colour>
void paint(Pic& p, Box b, int steps, Cover cover, Colour colour) {
    int x0 = std::max(0, (int)std::floor(b.x0)), x1 = std::min(p.w, (int)std::ceil(b.x1));
    int y0 = std::max(0, (int)std::floor(b.y0)), y1 = std::min(p.h, (int)std::ceil(b.y1));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double a = snap(cover(x + 0.5, y + 0.5), steps);
            if (a > 0) p.px[y * p.w + x] = mix(p.px[y * p.w + x], colour(x, y), a);
        }
}

auto full() { return [](double, double) { return 1.0; }; }
auto solid(Rgb c) { return [c](int, int) { return c; }; }
// A vertical ramp over rows y0..y1 in `steps` flat bands; rows keep one colour.
auto rows(const Ramp& r, double y0, double y1, int steps) {
    return [=](int, int y) { return ramp_at(r, snap((y + 0.5 - y0) / (y1 - y0), steps)); };
}

double box_sdf(double x, double y, Box b, double r) {
    double qx = std::fabs(x - (b.x0 + b.x1) / 2) - ((b.x1 - b.x0) / 2 - r);
    double qy = std::fabs(y - (b.y0 + b.y1) / 2) - ((b.y1 - b.y0) / 2 - r);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}
auto rounded(Box b, double r) { return [=](double x, double y) { return clamp01(0.5 - box_sdf(x, y, b, r)); }; }
auto disc(double cx, double cy, double r) { return [=](double x, double y) { return clamp01(r + 0.5 - std::hypot(x - cx, y - cy)); }; }
auto ring(double cx, double cy, double r, double width) {
    return [=](double x, double y) { return clamp01(width / 2 + 0.5 - std::fabs(std::hypot(x - cx, y - cy) - r)); };
}
Box around(double cx, double cy, double r) { return {cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1}; }

// Stroked text; `x` is about the left edge of the ink. The first stroke's
// centre line is put on a pixel centre, and callers give baselines on pixel
// centres too, so stems and baselines come out crisp.
struct Text {
    std::vector<Seg> segs;
    double stroke;
    Box box;
};

Text text(const std::string& s, double x, double base, double size, double stroke, double gap, double bear = 0.07) {
    Text t{text_segs(s, std::floor(x + stroke / 2) + 0.5, base, size, gap, bear), stroke, {1e9, 1e9, -1e9, -1e9}};
    for (const Seg& g : t.segs) {
        t.box.x0 = std::min({t.box.x0, g.ax - stroke, g.bx - stroke});
        t.box.y0 = std::min({t.box.y0, g.ay - stroke, g.by - stroke});
        t.box.x1 = std::max({t.box.x1, g.ax + stroke, g.bx + stroke});
        t.box.y1 = std::max({t.box.y1, g.ay + stroke, g.by + stroke});
    }
    return t;
}
double text_width(const std::string& s, double size, double stroke, double gap, double bear = 0.07) {
    return text_span(s, size, gap, bear) + stroke;
}
Box shifted(Box b, double dx, double dy) { return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy}; }
auto ink(const Text& t, double dx = 0, double dy = 0) {
    return [&t, dx, dy](double x, double y) {
        double d = 1e9;
        for (const Seg& s : t.segs) d = std::min(d, seg_dist(x - dx, y - dy, s));
        return clamp01(t.stroke / 2 - d + 0.5);
    };
}

// Star network: glowing nodes joined by thin lines, as in the photo but with
// tight halos; wide soft halos would cost far more bytes than they are worth.
struct Sky {
    std::vector<Node> nodes;
    std::vector<Seg> links;
    double halo, line;
};

Sky sky(std::vector<Node> nodes, const std::vector<std::pair<int, int>>& pairs, double halo, double line) {
    Sky s{std::move(nodes), {}, halo, line};
    for (auto [i, j] : pairs) s.links.push_back({s.nodes[i].x, s.nodes[i].y, s.nodes[j].x, s.nodes[j].y});
    return s;
}
auto stars(const Sky& s) {
    return [&s](double x, double y) {
        double keep = 1;  // screen blend: overlapping glows brighten without clipping
        for (const Seg& l : s.links) keep *= 1 - s.line * clamp01(1 - seg_dist(x, y, l));
        for (const Node& n : s.nodes) {
            double d = std::hypot(x - n.x, y - n.y), h = n.r * s.halo;
            keep *= 1 - n.b * 0.55 * std::exp(-(d * d) / (h * h));
            keep *= 1 - n.b * clamp01(n.r - d + 0.5);
        }
        return 1 - keep;
    };
}
Box bounds(const Sky& s) {
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const Node& n : s.nodes) {
        double m = n.r * s.halo * 2 + 1;
        b = {std::min(b.x0, n.x - m), std::min(b.y0, n.y - m), std::max(b.x1, n.x + m), std::max(b.y1, n.y + m)};
    }
    return b;
}

const Rgb kInk = hex(0xF2F8FF);    // light text
const Rgb kGlow = hex(0xC4F2FF);   // star light
const Rgb kTeal = hex(0x3FC2D6);
const Rgb kFrame = hex(0x040C20);
const Rgb kDeep = hex(0x0A2250);   // text shadow, inner shadow
const Ramp kTitleRamp = {{0, hex(0x3270B2)}, {0.45, hex(0x1D4F8F)}, {0.55, hex(0x143F7C)}, {1, hex(0x0C2C60)}};
const Ramp kBodyRamp = {{0, hex(0x0E2C60)}, {1, hex(0x061430)}};
const Ramp kPaper = {{0, hex(0xF2F6FA)}, {1, hex(0xD4DEE9)}};
const Ramp kDiscRamp = {{0, hex(0x2463A8)}, {1, hex(0x0E3570)}};

// The emblem: a globe whose surface carries a small star network.
void emblem(Pic& p, double cx, double cy, double r) {
    const double rim = std::max(1.2, r * 0.07);
    paint(p, around(cx, cy, r * 1.4), 4, [=](double x, double y) {
        double d = std::hypot(x - cx, y - cy) - r;
        return d > 0 ? 0.45 * std::exp(-d * d / (r * r * 0.04)) : 0.0;
    }, solid(kTeal));
    paint(p, around(cx, cy, r), 4, disc(cx, cy, r), rows(kDiscRamp, cy - r, cy + r, 5));
    // Meridian and equator, faint, so the disc reads as a globe.
    auto ellipse = [=](double rx, double ry) {
        return [=](double x, double y) {
            double u = (x - cx) / rx, v = (y - cy) / ry;
            if (std::hypot(x - cx, y - cy) > r - rim) return 0.0;
            return 0.4 * clamp01(1 - std::fabs(std::hypot(u, v) - 1) * std::min(rx, ry));
        };
    };
    paint(p, around(cx, cy, r), 3, ellipse(r * 0.45, r), solid(kTeal));
    paint(p, around(cx, cy, r), 3, ellipse(r, r * 0.38), solid(kTeal));
    paint(p, around(cx, cy, r), 4, ring(cx, cy, r - rim / 2, rim), solid(kTeal));
    const double k = std::max(0.9, r * 0.09);
    Sky net = sky({{cx + 0.10 * r, cy + 0.02 * r, k * 1.7, 1},
                   {cx - 0.52 * r, cy - 0.44 * r, k, 0.9},
                   {cx + 0.46 * r, cy - 0.58 * r, k * 1.1, 0.95},
                   {cx + 0.68 * r, cy + 0.22 * r, k, 0.85},
                   {cx + 0.18 * r, cy + 0.68 * r, k, 0.9},
                   {cx - 0.56 * r, cy + 0.40 * r, k * 0.9, 0.85}},
                  {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 1}}, 2.6, 0.55);
    paint(p, around(cx, cy, r), 6, stars(net), solid(kGlow));
}

Pic crop(const Pic& p, int x, int y, int w, int h) {
    Pic c(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) c.px[j * w + i] = p.px[(y + j) * p.w + x + i];
    return c;
}

// Main window, 412 x 148 seen: title strip, a light card bottom left for the
// program's version and legal lines, a recessed tray under the buttons.
Pic draw_skin() {
    const int W = 412, H = 148;
    Pic p(W, 165);
    paint(p, {0, 0, W, 165}, 1, full(), rows(kBodyRamp, 17, H, 10));
    paint(p, {0, 0, W, 16}, 1, full(), rows(kTitleRamp, 1, 16, 8));
    // A teal hairline under the strip, fading toward the ends.
    paint(p, {1, 16, W - 1, 17}, 4, [=](double x, double) { return 0.9 * clamp01(std::min(x, W - x) / 90); },
          solid(hex(0x2CA6C2)));
    // The program icon, as a title bar would show it.
    IconImage icon = draw_icon(12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (icon.opaque[y * 12 + x]) p.px[(y + 2) * W + x + 5] = kIconPal.entry(icon.idx[y * 12 + x]);
    Text name = text("Quorvane", 21, 12.5, 9, 1.4, 0.22, 0.05);
    paint(p, name.box, 4, ink(name), solid(kInk));
    // Window frame.
    paint(p, {0, 0, W, H}, 1, [=](double x, double y) { return x < 1 || y < 1 || x > W - 1 || y > H - 1 ? 1.0 : 0.0; },
          solid(kFrame));

    // Recessed tray: a light lower-right edge under a darker inset.
    Box tray{219, 19, 409, 146};
    paint(p, shifted(tray, 1, 1), 2, rounded(shifted(tray, 1, 1), 4), solid(hex(0x24508E)));
    paint(p, tray, 2, rounded(tray, 4), rows({{0, hex(0x040E26)}, {1, hex(0x081A3E)}}, 19, 146, 6));
    emblem(p, 314, 123, 12);

    // Light card, behind the logo's lower band and under the legal line.
    Box card{6, 84, 213, 146};
    paint(p, card, 2, rounded(card, 4), solid(hex(0x5F86B5)));
    Box inside{7, 85, 212, 145};
    paint(p, inside, 2, rounded(inside, 3), rows(kPaper, 85, 145, 6));
    return p;
}

// Glassy button in the tray: lit upper half over a deeper lower half;
// pressed sinks: darker, light from below, label one pixel down-right.
Pic draw_button(const Pic& skin, int x, int y, int w, int h, const std::string& label, bool pressed) {
    Pic p = crop(skin, x, y, w, h);
    const Box shape{0, 0, (double)w, (double)h}, face{1, 1, w - 1.0, h - 1.0};
    paint(p, shape, 3, rounded(shape, 5), solid(hex(0x030A1C)));
    Ramp up = {{0, hex(0x4E90CE)}, {0.47, hex(0x2D6AAB)}, {0.53, hex(0x1A4D8E)}, {1, hex(0x2A64A6)}};
    Ramp down = {{0, hex(0x0C2A58)}, {0.5, hex(0x123A72)}, {1, hex(0x1D5292)}};
    paint(p, face, 3, rounded(face, 4), rows(pressed ? down : up, 1, h - 1, 12));
    if (pressed) {
        paint(p, face, 3, [&](double px, double py) { return rounded(face, 4)(px, py) * (py < 3 ? 0.7 : py < 4 ? 0.35 : 0); },
              solid(hex(0x020816)));
    } else {
        // Sheen along the top edge.
        paint(p, face, 3, [&](double px, double py) {
            return py < 2 ? 0.6 * clamp01(std::min(px - 1, w - 1 - px) / 6) : 0.0;
        }, solid(hex(0xA8D8F6)));
    }
    const double size = 10, stroke = 1.5, gap = 0.22, d = pressed ? 1 : 0;
    Text t = text(label, (w - text_width(label, size, stroke, gap)) / 2 + d, 24.5 + d, size, stroke, gap);
    paint(p, shifted(t.box, 0, 1), 3, ink(t, 0, 1), solid(kDeep));
    paint(p, t.box, 4, ink(t), solid(pressed ? hex(0xD6E8FA) : kInk));
    return p;
}

// Title-strip buttons sit on the skin's strip; lit ones get a small face.
Pic draw_title_button(const Pic& skin, int x, bool close, bool lit) {
    Pic p = crop(skin, x, 2, 18, 11);
    if (lit) {
        Box face{0, 0, 18, 11};
        Ramp r = close ? Ramp{{0, hex(0xEA7A6E)}, {1, hex(0xB03228)}} : Ramp{{0, hex(0x56A6E0)}, {1, hex(0x1F5FA2)}};
        paint(p, face, 3, rounded(face, 3), solid(kFrame));
        paint(p, face, 3, rounded({1, 1, 17, 10}, 2), rows(r, 1, 10, 5));
    }
    Rgb c = lit ? kInk : hex(0xB4CBE6);
    if (close) {
        Seg a{6, 2.5, 12, 8.5}, b{12, 2.5, 6, 8.5};
        paint(p, {0, 0, 18, 11}, 4, [&](double px, double py) {
            return clamp01(0.75 + 0.5 - std::min(seg_dist(px, py, a), seg_dist(px, py, b)));
        }, solid(c));
    } else {
        paint(p, {5, 7, 13, 9}, 1, full(), solid(c));
    }
    return p;
}

// Product logo: emblem and word mark on deep blue, over a light band whose
// right half carries the program's version label.
Pic draw_logo() {
    const int W = 200, H = 81, band = 60;
    Pic p(W, H);
    paint(p, {0, 0, W, band}, 1, full(), rows({{0, hex(0x133C7A)}, {1, hex(0x081D46)}}, 0, band, 8));
    Sky back = sky({{128, 7, 0.7, 0.4}, {151, 13, 0.9, 0.5}, {174, 5, 0.7, 0.35}, {193, 12, 0.8, 0.45}},
                   {{0, 1}, {1, 2}, {1, 3}, {2, 3}}, 2.5, 0.3);
    paint(p, bounds(back), 6, stars(back), solid(kGlow));
    emblem(p, 30, 30, 23);
    Text name = text("Quorvane", 59, 41.5, 20, 3.1, 0.2, 0.03);
    paint(p, shifted(name.box, 0, 1), 3, ink(name, 0, 1), solid(hex(0x04102A)));
    paint(p, name.box, 4, ink(name), rows({{0, hex(0xFFFFFF)}, {1, hex(0xBFE4F6)}}, 21, 42, 4));
    paint(p, {0, band, W, H}, 1, full(), rows(kPaper, band, H, 5));
    paint(p, {0, band, W, band + 1}, 1, full(), solid(hex(0x2CA6C2)));
    Text tag = text("Connection Optimizer", 7, 74.5, 7.5, 1.15, 0.18, 0.05);
    paint(p, tag.box, 4, ink(tag), solid(hex(0x173B70)));
    return p;
}

// Splash: emblem and large name on the night sky, over the same light band
// as the logo: tagline on the left, the program's version label on the right.
Pic draw_splash() {
    const int W = 300, H = 121, band = 93;
    Pic p(W, H);
    paint(p, {0, 0, W, band}, 1, full(),
          rows({{0, hex(0x071A40)}, {0.55, hex(0x123C7A)}, {1, hex(0x0B2A5E)}}, 0, band, 10));
    Sky net = sky({{96, 12, 0.8, 0.5}, {124, 20, 1.0, 0.6}, {152, 8, 0.8, 0.45}, {183, 16, 1.3, 0.8},
                   {212, 6, 0.8, 0.5}, {241, 15, 1.1, 0.65}, {268, 7, 0.8, 0.45}, {290, 19, 0.9, 0.55},
                   {98, 80, 0.8, 0.45}, {130, 74, 1.1, 0.65}, {163, 84, 0.8, 0.45}, {196, 76, 1.2, 0.7},
                   {228, 86, 0.8, 0.45}, {258, 75, 1.0, 0.6}, {287, 83, 0.8, 0.45}},
                  {{0, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 4}, {3, 5}, {4, 5}, {5, 6}, {5, 7}, {6, 7},
                   {8, 9}, {9, 10}, {9, 11}, {10, 11}, {11, 12}, {11, 13}, {12, 13}, {13, 14}},
                  2.6, 0.3);
    paint(p, bounds(net), 6, stars(net), solid(kGlow));
    emblem(p, 44, 47, 31);
    Text name = text("Quorvane", 88, 62.5, 30, 4.4, 0.2, 0.03);
    paint(p, shifted(name.box, 1, 2), 3, ink(name, 1, 2), solid(hex(0x030C24)));
    paint(p, name.box, 4, ink(name), rows({{0, hex(0xFFFFFF)}, {1, hex(0xB4DEF4)}}, 30, 64, 5));
    paint(p, {0, band, W, H}, 1, full(), rows(kPaper, band, H, 5));
    paint(p, {0, band, W, band + 1}, 1, full(), solid(hex(0x2CA6C2)));
    Text tag = text("Connection Optimizer", 12, 109.5, 9, 1.35, 0.2, 0.06);
    paint(p, tag.box, 4, ink(tag), solid(hex(0x173B70)));
    return p;
}

// The palette is the picture's own colours. Past `most`, the colour whose
// loss costs least (pixels times squared distance) goes to its nearest
// neighbour, again and again; the large flat areas keep their exact colours.
bool write_pic(const std::string& path, const Pic& p, int most, bool raw) {
    auto q = [](double v) { return (int)std::lround(std::clamp(v, 0.0, 255.0)); };
    std::vector<uint32_t> key(p.px.size());
    std::map<uint32_t, int> count;
    for (size_t i = 0; i < p.px.size(); ++i) {
        key[i] = q(p.px[i].r) << 16 | q(p.px[i].g) << 8 | q(p.px[i].b);
        ++count[key[i]];
    }
    struct Entry { uint32_t k; int n; int to; };
    std::vector<Entry> e;
    for (auto [k, n] : count) e.push_back({k, n, -1});
    auto dist = [](uint32_t a, uint32_t b) {
        double dr = int(a >> 16 & 255) - int(b >> 16 & 255), dg = int(a >> 8 & 255) - int(b >> 8 & 255),
               db = int(a & 255) - int(b & 255);
        return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    };
    auto nearest = [&](size_t i) {
        size_t best = i;
        for (size_t j = 0; j < e.size(); ++j)
            if (j != i && e[j].to < 0 && (best == i || dist(e[i].k, e[j].k) < dist(e[i].k, e[best].k))) best = j;
        return best;
    };
    for (size_t left = e.size(); left > (size_t)most; --left) {
        size_t drop = 0, into = 0;
        double cost = 1e300;
        for (size_t i = 0; i < e.size(); ++i) {
            if (e[i].to >= 0) continue;
            size_t j = nearest(i);
            double c = e[i].n * dist(e[i].k, e[j].k);
            if (c < cost) cost = c, drop = i, into = j;
        }
        e[drop].to = (int)into;
        e[into].n += e[drop].n;
    }
    std::map<uint32_t, uint8_t> index;
    Bytes palette;
    for (const Entry& x : e)
        if (x.to < 0) {
            index[x.k] = (uint8_t)(palette.size() / 4);
            palette.push_back(x.k & 255); palette.push_back(x.k >> 8 & 255); palette.push_back(x.k >> 16 & 255);
            palette.push_back(0);
        }
    for (Entry& x : e) {
        size_t i = &x - e.data();
        while (e[i].to >= 0) i = e[i].to;
        index[x.k] = index[e[i].k];
    }
    Bytes px(p.px.size());
    for (size_t i = 0; i < px.size(); ++i) px[i] = index[key[i]];
    return write_indexed(path, p.w, p.h, px, palette, raw);
}

bool write_shell(const std::string& out, bool raw) {
    Pic skin = draw_skin();
    struct { const char* name; Pic pic; int most; } pics[] = {
        {"skin", skin, 64},
        {"logo", draw_logo(), 64},
        {"splash", draw_splash(), 64},
        {"optimizer_normal", draw_button(skin, 224, 24, 180, 38, "Connection Optimizer", false), 32},
        {"optimizer_pressed", draw_button(skin, 224, 24, 180, 38, "Connection Optimizer", true), 32},
        {"speed_test_normal", draw_button(skin, 224, 64, 180, 38, "Test Your Speed", false), 32},
        {"speed_test_pressed", draw_button(skin, 224, 64, 180, 38, "Test Your Speed", true), 32},
        {"about_normal", draw_button(skin, 224, 104, 72, 38, "About", false), 32},
        {"about_pressed", draw_button(skin, 224, 104, 72, 38, "About", true), 32},
        {"help_normal", draw_button(skin, 332, 104, 72, 38, "Help!", false), 32},
        {"help_pressed", draw_button(skin, 332, 104, 72, 38, "Help!", true), 32},
        {"minimize_normal", draw_title_button(skin, 373, false, false), 16},
        {"minimize_lit", draw_title_button(skin, 373, false, true), 16},
        {"close_normal", draw_title_button(skin, 392, true, false), 16},
        {"close_lit", draw_title_button(skin, 392, true, true), 16},
    };
    bool ok = true;
    for (const auto& p : pics) ok = write_pic(out + "/" + p.name, p.pic, p.most, raw) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    bool raw = false;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--raw") raw = true;
        else out = a;
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s [--raw] OUTDIR\n", argv[0]);
        return 2;
    }
    bool ok = write_ico(out + "/quorvane.ico") && write_photo(out + "/photo", raw) &&
              write_banner(out + "/banner", raw);
    ok = ok && write_shell(out, raw);
    return ok ? 0 : 1;
}
