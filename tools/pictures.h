// The picture generator's parts: each builds the pictures of one archive, in archive order.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "draw_util.h"

// One named picture of an archive: `patterns` patterns of w x h stacked top to bottom.
struct Picture {
    std::string name; // UTF-8
    cairo_surface_t* surface;
    int w, h, patterns;
};

class PictureList {
  public:
    PictureList() = default;
    PictureList(PictureList&& o) noexcept : pics_(std::move(o.pics_)) {}
    PictureList& operator=(PictureList&& o) noexcept;
    PictureList(const PictureList&) = delete;
    PictureList& operator=(const PictureList&) = delete;
    ~PictureList();

    // Adds the canvas's picture; a canvas `patterns` times as high as one pattern.
    void Add(const std::string& name, const draw::Canvas& c, int patterns = 1);
    // The picture of that name, ignoring ASCII case; throws when missing.
    const Picture& Find(const std::string& name) const;
    const std::vector<Picture>& All() const { return pics_; }

  private:
    std::vector<Picture> pics_;
};

// ----- The six archives ---------------------------------------------------------------------
PictureList BuildStaleObrazky(); // video/staleobr.dxg
PictureList BuildFigury();       // video/figury.dxg
PictureList BuildHlavniMenu();   // video/hlavnimenu.dxg
PictureList BuildNovaHra();      // video/novahra.dxg
PictureList BuildLoadSave();     // video/loadsave.dxg
PictureList BuildSachovnice();   // video/sachovnice.dxg

// ----- Shared pieces of the look --------------------------------------------------------------
enum class PieceStyle { Staunton, Disc, Flat };
// Draws chess piece `kind` (1 pawn, 2 rook, 3 knight, 4 bishop, 5 queen, 6 king) filling a
// size x size box whose top-left corner is x, y.
void DrawPiece(cairo_t* cr, int kind, bool white, double x, double y, double size,
               PieceStyle style);
// Adds the outline of a piece's parts (on the 100 x 100 grid) to the current path; filled with
// the winding rule it gives the piece's silhouette.
void PiecePath(cairo_t* cr, int kind);
void DrawWolf(cairo_t* cr, double x, double y, double size);
void DrawSheep(cairo_t* cr, double x, double y, double size);

// Gold lettering centred on cx: a soft shadow, a dark edge and a vertical gold gradient.
void DrawGoldTitle(draw::Canvas& c, double cx, double baseline, const std::string& text, double px,
                   draw::Face face = draw::Face::GaramondItalic);
// The felt background of the menus with its header line (`title` in large gold lettering) and,
// when asked, a compass rose pressed into the middle of the cloth.
void DrawMenuBackground(draw::Canvas& c, const std::string& title, const std::string& subtitle,
                        bool emblem);
// A two-state button: the frame (false state) or the lit inside (true state) of a w x h
// button whose lit inside is inset by `inset` pixels. Labels are drawn by `label` in the
// button's own coordinates (0, 0 = the top-left corner of the full false picture).
enum class ButtonState { Normal, Lit };
void DrawPlankButton(draw::Canvas& c, double w, double h, double inset, ButtonState state,
                     unsigned seed);
// A small square button of the bottom corners (60 x 60): back, next, play.
enum class CornerIcon { Back, Next, Play };
void DrawCornerButton(draw::Canvas& c, CornerIcon icon, const std::string& label, bool lit);
// A dialog plate with a question and the two buttons "Ano" and "Ne" in their normal state.
void DrawQuestionDialog(draw::Canvas& c, const std::string& question);
// The "Ano" / "Ne" buttons, 80 x 40, normal or lit.
void DrawDialogButton(draw::Canvas& c, double x, double y, const std::string& label, bool lit);
// A list panel (tan inside, walnut and gold frame).
void DrawListPanel(draw::Canvas& c, double x, double y, double w, double h, unsigned seed);
// A labelled option row: box (or radio ring) at x, y and the label to its right.
void DrawOptionRow(cairo_t* cr, double x, double y, const std::string& label, bool radio,
                   draw::Colour text = draw::pal::kCream, double px = 19);
// A small section heading in gold italics with a hairline under it.
void DrawHeading(cairo_t* cr, double x, double y, double w, const std::string& text);

// Parts of StaleObrazky drawn by the screens that use them.
void AddEditPictures(PictureList& list);         // the replay and edit panel of the chess screen
void AddEditInactivePictures(PictureList& list); // its back and forward buttons, inactive
void AddSettingsPictures(PictureList& list);     // the settings screen

// ----- Preview ------------------------------------------------------------------------------
struct Library {
    PictureList stale, figury, menu, novahra, loadsave, board;
};
// Writes every picture as PNG, the piece sets and a contact sheet per archive into `dir`.
void WritePreview(const Library& lib, const std::string& dir);
// kvgen --preview DIR.
void PreviewPictures(const std::string& dir);
