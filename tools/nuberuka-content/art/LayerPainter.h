#pragma once
#include <map>
#include <string>
#include <vector>

#include "CharacterArt.h"
#include "Palette.h"
#include "Raster.h"
#include "RecipeFile.h"

// Paints the "+" lines that follow a picture's recipe line, in order, over the picture:
//   + text "BGM" x=80 y=120 size=24 colour=cream align=left width=200
//   + panel x=10 y=10 w=200 h=80 tone=night      + plate ... colour=honey
//   + groove x= y= w= h=                           + rect x= y= w= h= colour= radius=
//   + circle x= y= r= colour=                      + sparkle x= y= r= colour=
//   + line x1= y1= x2= y2= width= colour=
//   + cast N x= y= size= [face=normal|smile|troubled|surprised|sad] [mirror=yes]
//     (character N of characters.txt: its portrait bust, size pixels tall, standing on (x, y))
class LayerPainter {
  public:
    using Cast = std::map<int, CharacterLook>;
    static bool paintAll(Raster& canvas, const std::vector<RecipeLine>& layers, const Palette& palette,
                         const Cast* cast, std::string& error);
    static bool paintOne(Raster& canvas, const RecipeLine& layer, const Palette& palette, const Cast* cast,
                         std::string& error);
};
