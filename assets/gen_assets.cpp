// Draws Quorvane's icon and dialog pictures at build time, so the repo keeps
// no binary art. Host tool: standard C++17 only.
//   usage: gen_assets [--raw] OUTDIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Rgb { double r, g, b; };
Rgb mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// 256 colours = 32 steps of a background ramp x 8 steps toward a highlight.
// Drawing in (ramp, highlight) terms means no colour quantizer is needed and
// flat areas stay flat, which is what makes RLE8 effective.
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

// Emits pixels [x, x+n) of a row as encoded runs; used for stretches too
// short for absolute mode (counts 1 and 2 there are escape codes).
void rle_runs(Bytes& o, const uint8_t* r, int x, int n) {
    for (int end = x + n; x < end;) {
        int k = 1;
        while (x + k < end && k < 255 && r[x + k] == r[x]) ++k;
        o.push_back((uint8_t)k); o.push_back(r[x]); x += k;
    }
}

Bytes rle8(const Bytes& px, int w, int h) {
    Bytes o;
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* r = &px[(size_t)y * w];
        int x = 0;
        while (x < w) {
            int run = 1;
            while (x + run < w && run < 255 && r[x + run] == r[x]) ++run;
            if (run >= 3) { rle_runs(o, r, x, run); x += run; continue; }
            // Collect a literal stretch up to the next run of three.
            int n = 0;
            while (x + n < w && n < 255 &&
                   !(x + n + 2 < w && r[x + n] == r[x + n + 1] && r[x + n] == r[x + n + 2]))
                ++n;
            if (n < 3) {
                rle_runs(o, r, x, n);
            } else {
                o.push_back(0); o.push_back((uint8_t)n);
                o.insert(o.end(), r + x, r + x + n);
                if (n & 1) o.push_back(0);
            }
            x += n;
        }
        o.push_back(0); o.push_back(0);
    }
    o.push_back(0); o.push_back(1);
    return o;
}

bool save(const std::string& path, const Bytes& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) { std::perror(path.c_str()); return false; }
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return (std::fclose(f) == 0) && ok;
}

bool write_bmp(const std::string& path, const Canvas& c, const Palette& p, bool raw) {
    Bytes px = c.indices(p), data;
    if (raw) {
        int stride = (c.w + 3) & ~3;
        for (int y = c.h - 1; y >= 0; --y) {
            data.insert(data.end(), px.begin() + (size_t)y * c.w, px.begin() + (size_t)(y + 1) * c.w);
            data.resize(data.size() + (stride - c.w), 0);
        }
    } else {
        data = rle8(px, c.w, c.h);
    }
    Bytes o;
    uint32_t off = 14 + 40 + 1024;
    o.push_back('B'); o.push_back('M');
    put32(o, off + (uint32_t)data.size()); put32(o, 0); put32(o, off);
    put_info_header(o, c.w, c.h, raw ? 0 : 1, (uint32_t)data.size(), 256);
    p.write(o, false);
    o.insert(o.end(), data.begin(), data.end());
    return save(path, o);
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
    default: g.width = 0.22; break;  // space
    }
    return g;
}

bool write_banner(const std::string& path, bool raw) {
    Palette pal{kSceneRamp, {244, 250, 255}, {0, 0.14, 0.28, 0.42, 0.57, 0.71, 0.86, 1}};
    Canvas c(464, 46);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.t[y * c.w + x] = 0.10 + 0.80 * std::pow(x / (c.w - 1.0), 1.3);
    network(c, 6, 408, 7, 457, 39, 15, 0.55, 0.22);

    const double size = 23, stroke = 0.17 * size, gap = 0.28, base = 32;
    std::vector<Seg> segs;
    double pen = 16 + stroke / 2;
    for (char ch : std::string("Connection Optimizer")) {
        Glyph g = glyph(ch);
        for (const Seg& s : g.segs)
            segs.push_back({pen + s.ax * size, base - s.ay * size, pen + s.bx * size, base - s.by * size});
        pen += (g.width + gap) * size;
    }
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

// Stand-ins of the right sizes until the shell's pictures are drawn.
bool write_plain(const std::string& path, int w, int h, double shade, bool raw) {
    Palette pal{kSceneRamp, {244, 250, 255}, {0, 0.14, 0.28, 0.42, 0.57, 0.71, 0.86, 1}};
    Canvas c(w, h);
    for (double& t : c.t) t = shade;
    return write_bmp(path, c, pal, raw);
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
    bool ok = write_ico(out + "/quorvane.ico") && write_photo(out + "/photo.bmp", raw) &&
              write_banner(out + "/banner.bmp", raw);
    const struct { const char* name; int w, h; double shade; } plain[] = {
        {"skin", 412, 165, 0.3}, {"logo", 200, 81, 0.6}, {"splash", 300, 121, 0.5},
        {"optimizer_normal", 180, 38, 0.7}, {"optimizer_pressed", 180, 38, 0.9},
        {"speed_test_normal", 180, 38, 0.7}, {"speed_test_pressed", 180, 38, 0.9},
        {"about_normal", 72, 38, 0.7}, {"about_pressed", 72, 38, 0.9},
        {"help_normal", 72, 38, 0.7}, {"help_pressed", 72, 38, 0.9},
        {"close_normal", 18, 11, 0.4}, {"close_lit", 18, 11, 1.0},
        {"minimize_normal", 18, 11, 0.4}, {"minimize_lit", 18, 11, 1.0},
    };
    for (const auto& p : plain) ok = ok && write_plain(out + "/" + p.name + ".bmp", p.w, p.h, p.shade, raw);
    return ok ? 0 : 1;
}
