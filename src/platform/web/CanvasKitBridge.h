#pragma once

// The calls into CanvasKit and the page that the browser backend makes (bridge.js). Colours
// are 0xRRGGBB with a separate opacity; objects kept on the script's side are named by a whole
// number that the caller frees with gk_free.
extern "C" {
int gk_init();

int gk_surface_make(int width, int height);
void gk_surface_flush();
// A frame of so many nodes reached the canvas; drawing it cost costMs.
void gk_frame_shown(double costMs, int nodes);
// Into out[0..3]: the page's width and height in CSS pixels, the device pixel ratio, the height
// the on-screen keyboard covers.
void gk_viewport(double* out);

void gk_save();
void gk_restore();
void gk_concat(double sx, double sy, double tx, double ty);
// Appends the affine matrix x' = a x + c y + e, y' = b x + d y + f.
void gk_concat_affine(double a, double b, double c, double d, double e, double f);
void gk_clip_rect(double x, double y, double w, double h);
void gk_begin_layer(double alpha);
void gk_end_layer();
void gk_clear(unsigned rgb);

// kind: 0 rectangle, 1 rounded rectangle (radii rx, ry), 2 oval in the box.
void gk_shape(int kind, double x, double y, double w, double h, double rx, double ry, int fill,
              unsigned fillRgb, double fillAlpha, int stroke, unsigned strokeRgb, double strokeAlpha,
              double thickness);
// A stroked line through count points, given as x, y pairs.
void gk_polyline(const double* points, int count, unsigned rgb, double alpha, double thickness);
void gk_shadow(double x, double y, double w, double h, unsigned rgb, double alpha, double sigma);

int gk_path_begin(int evenOdd);
void gk_path_move(int id, double x, double y);
void gk_path_line(int id, double x, double y);
void gk_path_cubic(int id, double x1, double y1, double x2, double y2, double x, double y);
void gk_path_quad(int id, double x1, double y1, double x, double y);
void gk_path_close(int id);
// Draws the path through the affine matrix (a b c d tx ty); cap and join: 0 butt/miter,
// 1 round, 2 square/bevel.
void gk_path_draw(int id, double a, double b, double c, double d, double tx, double ty, int fill,
                  unsigned fillRgb, double fillAlpha, int stroke, unsigned strokeRgb, double strokeAlpha,
                  double width, int cap, int join);
void gk_free(int id);

// Between the two calls, drawing goes into a picture of the given bounds.
void gk_record_begin(double x, double y, double w, double h);
int gk_record_end();
void gk_picture_draw(int id);

// A font file of a family whose lines are lineHeight per unit of size.
void gk_font_add(const unsigned char* data, int size, const char* family, double lineHeight);

// A paragraph whose own style (of empty lines) is the given face and size.
void gk_para_begin(int align, const char* family, double size, double lineHeight, int bold, int italic);
// lineHeight: the height of a line per unit of size.
void gk_para_run(const char* text, const char* family, double size, double lineHeight, unsigned rgb, int bold,
                 int italic, int underline);
// A run with its own opacity and space after each character (artwork's text).
void gk_para_run_spaced(const char* text, const char* family, double size, double lineHeight, unsigned rgb,
                        double alpha, int bold, int italic, double letterSpacing);
int gk_para_end();
// The first line's baseline, from the paragraph's top.
double gk_para_baseline(int id);
void gk_para_layout(int id, double width);
// Into out[0..3]: the longest line, the height, the line count, the widest unwrapped width.
void gk_para_metrics(int id, double* out);
// The first box of the UTF-16 range into out (x, y, w, h); 0 when the range has none.
int gk_para_rect(int id, int start, int end, double* out);
// The line of a UTF-16 index; its left, top, height and right into out.
int gk_para_line_of(int id, int index, double* out);
// The UTF-16 index nearest to a point.
int gk_para_hit(int id, double x, double y);
void gk_para_draw(int id, double x, double y);

// The text in upper (1) or lower (0) case; the caller frees the result with free().
char* gk_case_map(const char* text, int upper);

void gk_open_url(const char* url);
void gk_text_input(int on);
// 0 arrow, 1 hand, 2 text.
void gk_cursor(int kind);
int gk_write_png(const char* path);
}
