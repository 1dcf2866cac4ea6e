#pragma once
// The presentation tables: images, image fonts, sounds, voices, effects and directions.
// Each table is declared once here: its columns in file order with their kind and field; the
// record struct, the loader, the dumper and the linter are all made from that list.

#include "data/GadgetRecord.h"

// clang-format off

// Image
#define GADGET_COLUMNS_Image(COL, RUNTIME, ARRAY, SLOT, INTO)                                                  \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, col2)                                                                                         \
    RUNTIME(3, Integer, handle) /* handle slot; a record whose value is positive is never cut */               \
    COL(4, Integer, cellHeight) /* height of the cell in its sheet, pixels */                                  \
    COL(5, Integer, col5)                                                                                      \
    COL(6, Integer, frameCount) /* frame count: when above 0, a particle picture steps through this record and the following ones over the particle's life */ \
    COL(7, Integer, sheet)      /* image group s: the sheet "resource\cg\imagearchive_%02d.png" with s, 0 … 69 */ \
    COL(8, Integer, col8)                                                                                      \
    COL(9, Integer, cellWidth)  /* width of the cell, pixels */                                                \
    COL(10, Integer, cellX)     /* x of the cell in its sheet */                                               \
    COL(11, Integer, cellY)     /* y of the cell in its sheet */                                               \
    COL(12, Text, col12)                                                                                       \
    COL(13, Text, col13)
GADGET_DEFINE_RECORD(Image)

// ImageBackground
#define GADGET_COLUMNS_ImageBackground(COL, RUNTIME, ARRAY, SLOT, INTO)                         \
    COL(1, Flag, col1)                                                                          \
    COL(2, Flag, col2)                                                                          \
    COL(3, Flag, col3)                                                                          \
    COL(4, Flag, col4)                                                                          \
    RUNTIME(5, Integer, handle)   /* handle slot; the background image handle is stored here */ \
    COL(6, Integer, col6)                                                                       \
    COL(7, Integer, portraitTone) /* tone of the portraits drawn over this background, 0 … 3 */ \
    COL(8, Text, col8)                                                                          \
    COL(9, Text, col9)
GADGET_DEFINE_RECORD(ImageBackground)

// ImageCharaDot
#define GADGET_COLUMNS_ImageCharaDot(COL, RUNTIME, ARRAY, SLOT, INTO)                                          \
    COL(1, Flag, sharedDirectionRows) /* when set, direction 0 is drawn with the sheet row of direction 1 and direction 2 with the row of direction 3 */ \
    COL(2, Integer, drawHeight)       /* drawn height in pixels: the sprite stands on its position */          \
    COL(3, Integer, cellHeight)       /* cell height of the dot sheet, pixels */                               \
    COL(4, Integer, drawWidth)        /* drawn width in pixels: the sprite is centred on its position */       \
    COL(5, Integer, cellWidth)        /* cell width of the dot sheet, pixels */                                \
    COL(6, Integer, col6)                                                                                      \
    COL(7, Integer, col7)                                                                                      \
    COL(8, Integer, col8)                                                                                      \
    COL(9, Integer, col9)                                                                                      \
    COL(10, Text, col10)
GADGET_DEFINE_RECORD(ImageCharaDot)

// ImageCharaFace
#define GADGET_COLUMNS_ImageCharaFace(COL, RUNTIME, ARRAY, SLOT, INTO)     \
    RUNTIME(1, Integer, handle) /* handle slot (released, never filled) */ \
    COL(2, Text, col2)
GADGET_DEFINE_RECORD(ImageCharaFace)

// ImageCharaTatie
#define GADGET_COLUMNS_ImageCharaTatie(COL, RUNTIME, ARRAY, SLOT, INTO)                                   \
    COL(1, Flag, col1)                                                                                    \
    COL(2, Integer, col2)                                                                                 \
    COL(3, Integer, col3)                                                                                 \
    COL(4, Integer, col4)                                                                                 \
    COL(5, Integer, col5)                                                                                 \
    COL(6, Integer, cellHeight) /* part cell height H, pixels */                                          \
    COL(7, Integer, cellWidth)  /* part cell width W, pixels */                                           \
    COL(8, Integer, faceX)      /* faceX: x of the face parts inside the 840 × 840 body square */         \
    COL(9, Integer, faceY)      /* faceY: y of the face parts inside the body square */                   \
    COL(10, Integer, col10)                                                                               \
    COL(11, Integer, col11)                                                                               \
    COL(12, Integer, offsetX)   /* offsetX: shift of the whole portrait to the right on screen, pixels */ \
    COL(13, Integer, offsetY)   /* offsetY: shift of the whole portrait upwards on screen, pixels */      \
    COL(14, Text, col14)
GADGET_DEFINE_RECORD(ImageCharaTatie)

// ImageCharaTatieFace: the record number is the face number 1 … 49; columns 4 to 7 select the part cells.
#define GADGET_COLUMNS_ImageCharaTatieFace(COL, RUNTIME, ARRAY, SLOT, INTO)                                    \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Integer, mouthBase) /* base of the mouth frame when the character is not talking: (column 2 + 5) mod 3 */ \
    COL(3, Integer, col3)                                                                                      \
    COL(4, Integer, eyeSet)    /* eye set 0 … 8: which part cells show the eyes and their blink */             \
    COL(5, Integer, faceBase)  /* face base part 0 … 4; 0 = none */                                            \
    COL(6, Integer, eyebrow)   /* eyebrow part 0 … 4; 0 = none */                                              \
    COL(7, Integer, mouthSet)  /* mouth set 0 … 2: which three part cells are the mouth frames */              \
    COL(8, Text, col8)
GADGET_DEFINE_RECORD(ImageCharaTatieFace)

// ImageEnemy
#define GADGET_COLUMNS_ImageEnemy(COL, RUNTIME, ARRAY, SLOT, INTO)                  \
    COL(1, Flag, col1)                                                              \
    COL(2, Flag, col2)                                                              \
    COL(3, Flag, col3)                                                              \
    COL(4, Flag, col4)                                                              \
    COL(5, Flag, col5)                                                              \
    COL(6, Flag, col6)                                                              \
    COL(7, Flag, col7)                                                              \
    COL(8, Integer, col8)                                                           \
    COL(9, Integer, col9)                                                           \
    COL(10, Integer, col10)                                                         \
    ARRAY(Integer, handles, 13)                                                     \
    SLOT(11, Integer, handles, 0, true)  /* handle slot (released, never filled) */ \
    SLOT(12, Integer, handles, 1, true)  /* handle slot (released, never filled) */ \
    SLOT(13, Integer, handles, 2, true)  /* handle slot (released, never filled) */ \
    SLOT(14, Integer, handles, 3, true)  /* handle slot (released, never filled) */ \
    SLOT(15, Integer, handles, 4, true)  /* handle slot (released, never filled) */ \
    SLOT(16, Integer, handles, 5, true)  /* handle slot (released, never filled) */ \
    SLOT(17, Integer, handles, 6, true)  /* handle slot (released, never filled) */ \
    SLOT(18, Integer, handles, 7, true)  /* handle slot (released, never filled) */ \
    SLOT(19, Integer, handles, 8, true)  /* handle slot (released, never filled) */ \
    SLOT(20, Integer, handles, 9, true)  /* handle slot (released, never filled) */ \
    SLOT(21, Integer, handles, 10, true) /* handle slot (released, never filled) */ \
    SLOT(22, Integer, handles, 11, true) /* handle slot (released, never filled) */ \
    SLOT(23, Integer, handles, 12, true) /* handle slot (released, never filled) */ \
    COL(24, Integer, col24)                                                         \
    COL(25, Integer, col25)                                                         \
    COL(26, Integer, col26)                                                         \
    COL(27, Integer, col27)                                                         \
    COL(28, Text, col28)
GADGET_DEFINE_RECORD(ImageEnemy)

// ImageGuide
#define GADGET_COLUMNS_ImageGuide(COL, RUNTIME, ARRAY, SLOT, INTO)                             \
    RUNTIME(1, Integer, handle) /* handle slot of the guide image "resource\guide\%03d.png" */
GADGET_DEFINE_RECORD(ImageGuide)

// ImageIcon
#define GADGET_COLUMNS_ImageIcon(COL, RUNTIME, ARRAY, SLOT, INTO)                                              \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Integer, sheet)            /* sheet number 1 … 20 of "resource\icon\iconlist_%02d.png" and its "m" twin */ \
    RUNTIME(3, Integer, handle)       /* handle slot: normal icon */                                           \
    RUNTIME(4, Integer, mSheetHandle) /* handle slot: icon from the "m" sheet */                               \
    COL(5, Integer, cellHeight)       /* cell height, pixels */                                                \
    COL(6, Integer, cellWidth)        /* cell width, pixels */                                                 \
    COL(7, Integer, cellX)            /* x of the cell in its sheet */                                         \
    COL(8, Integer, cellY)            /* y of the cell in its sheet */                                         \
    COL(9, Text, col9)
GADGET_DEFINE_RECORD(ImageIcon)

// ImageMapTipQuarter
#define GADGET_COLUMNS_ImageMapTipQuarter(COL, RUNTIME, ARRAY, SLOT, INTO)          \
    COL(1, Integer, col1)                                                           \
    ARRAY(Integer, handles, 13)                                                     \
    SLOT(2, Integer, handles, 0, true)   /* handle slot (released, never filled) */ \
    SLOT(3, Integer, handles, 1, true)   /* handle slot (released, never filled) */ \
    SLOT(4, Integer, handles, 2, true)   /* handle slot (released, never filled) */ \
    SLOT(5, Integer, handles, 3, true)   /* handle slot (released, never filled) */ \
    SLOT(6, Integer, handles, 4, true)   /* handle slot (released, never filled) */ \
    SLOT(7, Integer, handles, 5, true)   /* handle slot (released, never filled) */ \
    SLOT(8, Integer, handles, 6, true)   /* handle slot (released, never filled) */ \
    SLOT(9, Integer, handles, 7, true)   /* handle slot (released, never filled) */ \
    SLOT(10, Integer, handles, 8, true)  /* handle slot (released, never filled) */ \
    SLOT(11, Integer, handles, 9, true)  /* handle slot (released, never filled) */ \
    SLOT(12, Integer, handles, 10, true) /* handle slot (released, never filled) */ \
    SLOT(13, Integer, handles, 11, true) /* handle slot (released, never filled) */ \
    SLOT(14, Integer, handles, 12, true) /* handle slot (released, never filled) */ \
    COL(15, Integer, col15)                                                         \
    COL(16, Text, col16)
GADGET_DEFINE_RECORD(ImageMapTipQuarter)

// ImageStillDetail: columns 8 to 35 fill the 28 text slots of stillTexts in a fixed, non-sequential
// order; column 36 is a separate text.
#define GADGET_COLUMNS_ImageStillDetail(COL, RUNTIME, ARRAY, SLOT, INTO)                     \
    COL(1, Flag, col1)                                                                       \
    COL(2, Integer, col2)                                                                    \
    COL(3, Integer, col3)                                                                    \
    COL(4, Integer, col4)                                                                    \
    RUNTIME(5, Integer, handle)         /* handle slot */                                    \
    COL(6, Integer, col6)                                                                    \
    COL(7, Integer, col7)                                                                    \
    ARRAY(Text, stillTexts, 28)         /* filled by columns 8 to 35 in the order below */   \
    SLOT(8, Text, stillTexts, 0, false) /* path of the still image file */                   \
    SLOT(9, Text, stillTexts, 1, false)                                                      \
    SLOT(10, Text, stillTexts, 2, false)                                                     \
    SLOT(11, Text, stillTexts, 3, false)                                                     \
    SLOT(12, Text, stillTexts, 12, false)                                                    \
    SLOT(13, Text, stillTexts, 13, false)                                                    \
    SLOT(14, Text, stillTexts, 14, false)                                                    \
    SLOT(15, Text, stillTexts, 15, false)                                                    \
    SLOT(16, Text, stillTexts, 16, false)                                                    \
    SLOT(17, Text, stillTexts, 17, false)                                                    \
    SLOT(18, Text, stillTexts, 18, false)                                                    \
    SLOT(19, Text, stillTexts, 19, false)                                                    \
    SLOT(20, Text, stillTexts, 20, false)                                                    \
    SLOT(21, Text, stillTexts, 21, false)                                                    \
    SLOT(22, Text, stillTexts, 4, false)                                                     \
    SLOT(23, Text, stillTexts, 22, false)                                                    \
    SLOT(24, Text, stillTexts, 23, false)                                                    \
    SLOT(25, Text, stillTexts, 24, false)                                                    \
    SLOT(26, Text, stillTexts, 25, false)                                                    \
    SLOT(27, Text, stillTexts, 26, false)                                                    \
    SLOT(28, Text, stillTexts, 27, false)                                                    \
    SLOT(29, Text, stillTexts, 5, false)                                                     \
    SLOT(30, Text, stillTexts, 6, false)                                                     \
    SLOT(31, Text, stillTexts, 7, false)                                                     \
    SLOT(32, Text, stillTexts, 8, false)                                                     \
    SLOT(33, Text, stillTexts, 9, false)                                                     \
    SLOT(34, Text, stillTexts, 10, false)                                                    \
    SLOT(35, Text, stillTexts, 11, false)                                                    \
    COL(36, Text, col36)                /* separate text */
GADGET_DEFINE_RECORD(ImageStillDetail)

// ImageStillDetailEvent: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_ImageStillDetailEvent(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                                     \
    COL(2, Integer, col2)                                                     \
    COL(3, Integer, col3)                                                     \
    COL(4, Integer, col4)                                                     \
    COL(5, Integer, col5)                                                     \
    COL(6, Integer, col6)                                                     \
    COL(7, Integer, col7)                                                     \
    COL(8, Integer, col8)                                                     \
    COL(9, Integer, col9)                                                     \
    COL(10, Integer, col10)                                                   \
    COL(11, Integer, col11)                                                   \
    COL(12, Integer, col12)                                                   \
    COL(13, Integer, col13)                                                   \
    COL(14, Integer, col14)                                                   \
    COL(15, Integer, col15)                                                   \
    COL(16, Integer, col16)                                                   \
    COL(17, Integer, col17)                                                   \
    COL(18, Integer, col18)                                                   \
    COL(19, Integer, col19)                                                   \
    COL(20, Integer, col20)                                                   \
    COL(21, Integer, col21)                                                   \
    COL(22, Integer, col22)                                                   \
    COL(23, Integer, col23)                                                   \
    COL(24, Integer, col24)                                                   \
    COL(25, Integer, col25)                                                   \
    COL(26, Integer, col26)                                                   \
    COL(27, Integer, col27)                                                   \
    COL(28, Integer, col28)                                                   \
    COL(29, Integer, col29)                                                   \
    COL(30, Integer, col30)                                                   \
    COL(31, Integer, col31)                                                   \
    COL(32, Text, col32)
GADGET_DEFINE_RECORD(ImageStillDetailEvent)

// Font: besides its columns, a record carries the glyph handle array of column 7.
#define GADGET_COLUMNS_Font(COL, RUNTIME, ARRAY, SLOT, INTO)                                                   \
    COL(1, Flag, col1)                                                                                         \
    RUNTIME(2, Flag, loaded)                /* loaded flag; set when the glyphs are cut */                     \
    COL(3, Integer, fullWidthAdvance)       /* advance of a full-width character, pixels */                    \
    COL(4, Integer, halfWidthAdvance)       /* advance of a half-width character, pixels; a space advances a third of it */ \
    COL(5, Integer, size)                   /* font size: glyph cells are (size + 10) pixels square */         \
    COL(6, Integer, col6)                                                                                      \
    ARRAY(Integer, glyphHandles, 3000)      /* run-time glyph handles, slot k for FontCache record k */        \
    SLOT(7, Integer, glyphHandles, 0, true) /* the column lands in slot 0, which the text drawing overwrites */ \
    COL(8, Integer, col8)                                                                                      \
    COL(9, Integer, col9)                                                                                      \
    COL(10, Integer, col10)                                                                                    \
    COL(11, Integer, col11)                                                                                    \
    COL(12, Integer, col12)                                                                                    \
    COL(13, Text, col13)                                                                                       \
    COL(14, Text, col14)                                                                                       \
    COL(15, Text, col15)
GADGET_DEFINE_RECORD(Font)

// FontCache
#define GADGET_COLUMNS_FontCache(COL, RUNTIME, ARRAY, SLOT, INTO)            \
    COL(1, Integer, codeLow)  /* low byte of the character's 16-bit code */  \
    COL(2, Integer, codeHigh) /* high byte of the character's 16-bit code */ \
    COL(3, Integer, col3)                                                    \
    COL(4, Text, col4)
GADGET_DEFINE_RECORD(FontCache)

// FontNumber: besides its columns, a record carries the digit handle array of column 2.
#define GADGET_COLUMNS_FontNumber(COL, RUNTIME, ARRAY, SLOT, INTO)                                           \
    RUNTIME(1, Flag, loaded)                /* loaded flag */                                                \
    ARRAY(Integer, digitHandles, 10)        /* run-time digit handles, digit d in slot d */                  \
    SLOT(2, Integer, digitHandles, 0, true) /* the column lands in digit slot 0, overwritten when the font is cut */ \
    COL(3, Integer, digitHeight)            /* digit height, pixels */                                       \
    COL(4, Integer, col4)                                                                                    \
    COL(5, Integer, col5)                                                                                    \
    COL(6, Integer, digitWidth)             /* digit width, pixels (cell width in the sheet) */              \
    COL(7, Integer, digitAdvance)           /* digit advance, pixels */                                      \
    COL(8, Text, col8)
GADGET_DEFINE_RECORD(FontNumber)

// SoundBgm
#define GADGET_COLUMNS_SoundBgm(COL, RUNTIME, ARRAY, SLOT, INTO)                                               \
    COL(1, Flag, preload)               /* preload: load the track before it is first played */                \
    RUNTIME(2, Flag, preloaded)         /* preloading done */                                                  \
    COL(3, Flag, col3)                                                                                         \
    RUNTIME(4, Flag, playing)           /* playing */                                                          \
    COL(5, Integer, startPosition)      /* start position: set as the current position of the sound before playback when the caller does not ask to play from the top */ \
    RUNTIME(6, Integer, fadeLevel)      /* fade level in percent (100 while playing) */                        \
    RUNTIME(7, Integer, handle)         /* sound handle slot */                                                \
    COL(8, Integer, col8)                                                                                      \
    COL(9, Integer, loopValue)          /* loop value; when non-zero it is handed to one of the library's two loop-position settings */ \
    COL(10, Integer, secondLoopSetting) /* non-zero chooses the second of those two loop-position settings */  \
    COL(11, Integer, volume)            /* track volume in percent */
GADGET_DEFINE_RECORD(SoundBgm)

// SoundMe
#define GADGET_COLUMNS_SoundMe(COL, RUNTIME, ARRAY, SLOT, INTO)                 \
    COL(1, Flag, col1)                                                          \
    RUNTIME(2, Flag, playing)       /* playing */                               \
    RUNTIME(3, Integer, fadeLevel)  /* fade level in percent */                 \
    RUNTIME(4, Integer, handle)     /* sound handle slot */                     \
    COL(5, Integer, col5)                                                       \
    RUNTIME(6, Integer, playLength) /* play length value given by the caller */ \
    COL(7, Integer, col7)                                                       \
    COL(8, Integer, col8)                                                       \
    COL(9, Integer, volume)         /* volume in percent */
GADGET_DEFINE_RECORD(SoundMe)

// SoundSe
#define GADGET_COLUMNS_SoundSe(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                          \
    COL(2, Flag, col2)                                          \
    RUNTIME(3, Integer, handle) /* sound handle slot */         \
    COL(4, Integer, col4)                                       \
    COL(5, Integer, col5)                                       \
    COL(6, Integer, col6)                                       \
    COL(7, Integer, volume)     /* volume in percent */
GADGET_DEFINE_RECORD(SoundSe)

// Voice
#define GADGET_COLUMNS_Voice(COL, RUNTIME, ARRAY, SLOT, INTO)                                           \
    COL(1, Integer, chara)    /* character number of the speaker; matched by the random voice choice */ \
    COL(2, Integer, col2)                                                                               \
    COL(3, Integer, group)    /* voice group; matched by the random voice choice */                     \
    COL(4, Integer, col4)                                                                               \
    COL(5, Integer, lineKind) /* line kind; matched by the random voice choice */                       \
    COL(6, Text, text)        /* voice text; empty or "-" excludes the record from random choice */
GADGET_DEFINE_RECORD(Voice)

// VoicePartner: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_VoicePartner(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                            \
    COL(2, Integer, col2)                                            \
    COL(3, Integer, col3)                                            \
    COL(4, Integer, col4)                                            \
    COL(5, Text, col5)
GADGET_DEFINE_RECORD(VoicePartner)

// Resource: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_Resource(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Integer, col1)                                        \
    COL(2, Text, col2)                                           \
    COL(3, Text, col3)
GADGET_DEFINE_RECORD(Resource)

// Effect
#define GADGET_COLUMNS_Effect(COL, RUNTIME, ARRAY, SLOT, INTO)                                                 \
    COL(1, Flag, col1)                                                                                         \
    COL(2, Flag, loop)          /* loop */                                                                     \
    COL(3, Flag, fullScreen)    /* centre on the screen (640, 360) and stretch the sprite over the whole screen */ \
    COL(4, Flag, keep)          /* copied into the effect manager's keep flag when the sprite is drawn */      \
    COL(5, Flag, pulsingAlpha)  /* sprite alpha pulses instead of running linearly */                          \
    COL(6, Real, col6)                                                                                         \
    COL(7, Real, col7)                                                                                         \
    COL(8, Real, endAlpha)      /* sprite alpha at the end (0 … 1) */                                          \
    COL(9, Real, startAlpha)    /* sprite alpha at the start (0 … 1) */                                        \
    COL(10, Integer, blendMode) /* sprite blend mode */                                                        \
    COL(11, Integer, col11)                                                                                    \
    COL(12, Integer, col12)                                                                                    \
    COL(13, Integer, col13)                                                                                    \
    COL(14, Integer, image)     /* Image record of the sprite */                                               \
    COL(15, Integer, life)      /* life in frames */                                                           \
    COL(16, Text, col16)
GADGET_DEFINE_RECORD(Effect)

// EffectParticleEmitter: a pair of columns marked upper and lower end is a range from which a value is
// drawn for each emitter or particle.
#define GADGET_COLUMNS_EffectParticleEmitter(COL, RUNTIME, ARRAY, SLOT, INTO)                                           \
    COL(1, Flag, col1)                                                                                                  \
    COL(2, Flag, enabled)                 /* only enabled records make emitters */                                      \
    COL(3, Flag, fullScreen)              /* particles are drawn stretched over the whole screen */                     \
    COL(4, Flag, persistent)              /* particles outlive their life and last until their effect ends */           \
    COL(5, Flag, uniformScale)            /* the horizontal scale follows the vertical scale */                         \
    COL(6, Flag, pulsingAlpha)            /* particle alpha pulses over its life instead of running linearly */         \
    COL(7, Flag, lateFade)                /* particle alpha stays full until its last quarter of life, then fades */    \
    COL(8, Real, accelX)                  /* horizontal acceleration per frame */                                       \
    COL(9, Real, accelY)                  /* vertical acceleration per frame */                                         \
    COL(10, Real, scaleXEnd)              /* horizontal scale at the end of a particle's life */                        \
    COL(11, Real, scaleXStart)            /* horizontal scale at the start of a particle's life */                      \
    COL(12, Real, scaleYEnd)              /* vertical scale at the end of a particle's life */                          \
    COL(13, Real, scaleYStart)            /* vertical scale at the start of a particle's life */                        \
    COL(14, Real, speedDamping)           /* particle speed damping factor */                                           \
    COL(15, Real, speedIncrement)         /* particle speed increment per frame, applied before damping */              \
    COL(16, Real, emitterDamping)         /* emitter speed damping factor */                                            \
    COL(17, Real, emitterIncrement)       /* emitter speed increment per frame, applied before damping */               \
    COL(18, Real, emitterSpeedMax)        /* emitter speed, upper end of its range */                                   \
    COL(19, Real, emitterSpeedMin)        /* emitter speed, lower end of its range */                                   \
    COL(20, Real, directionMax)           /* particle direction in degrees, upper end of its range */                   \
    COL(21, Real, directionMin)           /* particle direction in degrees, lower end of its range */                   \
    COL(22, Real, startAngleMax)          /* particle start angle in degrees, upper end of its range */                 \
    COL(23, Real, startAngleMin)          /* particle start angle in degrees, lower end of its range */                 \
    COL(24, Real, spinMax)                /* particle spin in degrees per frame, upper end of its range */              \
    COL(25, Real, spinMin)                /* particle spin in degrees per frame, lower end of its range */              \
    COL(26, Real, sizeXMax)               /* horizontal size factor, upper end of its range */                          \
    COL(27, Real, sizeXMin)               /* horizontal size factor, lower end of its range */                          \
    COL(28, Real, sizeYMax)               /* vertical size factor, upper end of its range */                            \
    COL(29, Real, sizeYMin)               /* vertical size factor, lower end of its range */                            \
    COL(30, Real, speedMax)               /* particle start speed, upper end of its range */                            \
    COL(31, Real, speedMin)               /* particle start speed, lower end of its range */                            \
    COL(32, Real, endAlpha)               /* particle alpha at the end of its life, 0 … 1 */                            \
    COL(33, Real, startAlpha)             /* particle alpha at the start of its life, 0 … 1 */                          \
    COL(34, Integer, blendMode)           /* blend mode of the particles */                                             \
    COL(35, Integer, effect)              /* Effect record the emitter belongs to */                                    \
    COL(36, Integer, spreadPattern)       /* spread pattern 0 … 8: how many emitters, in which directions */            \
    COL(37, Integer, emitterLife)         /* emitter life in frames */                                                  \
    COL(38, Integer, emitterDirectionMax) /* emitter direction (degrees, spread pattern 0), upper end */                \
    COL(39, Integer, emitterDirectionMin) /* emitter direction (degrees, spread pattern 0), lower end */                \
    COL(40, Integer, spawnWaitMax)        /* spawn wait in frames, upper end of its range */                            \
    COL(41, Integer, spawnWaitMin)        /* spawn wait in frames, lower end of its range */                            \
    COL(42, Integer, delayMax)            /* emitter start delay in frames, upper end of its range */                   \
    COL(43, Integer, delayMin)            /* emitter start delay in frames, lower end of its range */                   \
    COL(44, Integer, image)               /* Image record of the particle picture */                                    \
    COL(45, Integer, spawnInterval)       /* frames between spawns */                                                   \
    COL(46, Integer, particleLife)        /* particle life in frames */                                                 \
    COL(47, Integer, particlesPerSpawn)   /* particles per spawn */                                                     \
    COL(48, Integer, blueMax)             /* blue, upper end of its range */                                            \
    COL(49, Integer, blueMin)             /* blue, lower end of its range */                                            \
    COL(50, Integer, greenMax)            /* green, upper end of its range */                                           \
    COL(51, Integer, greenMin)            /* green, lower end of its range */                                           \
    COL(52, Integer, redMax)              /* red, upper end of its range */                                             \
    COL(53, Integer, redMin)              /* red, lower end of its range */                                             \
    COL(54, Integer, offsetXMax)          /* horizontal start offset from the emitter (pixels), upper end */            \
    COL(55, Integer, offsetXMin)          /* horizontal start offset from the emitter (pixels), lower end */            \
    COL(56, Integer, offsetYMax)          /* vertical start offset from the emitter (pixels), upper end */              \
    COL(57, Integer, offsetYMin)          /* vertical start offset from the emitter (pixels), lower end */              \
    COL(58, Integer, waitMax)             /* frames before a particle is first drawn, upper end */                      \
    COL(59, Integer, waitMin)             /* frames before a particle is first drawn, lower end */
GADGET_DEFINE_RECORD(EffectParticleEmitter)

// Direct: loaded only, nothing in the game reads it.
#define GADGET_COLUMNS_Direct(COL, RUNTIME, ARRAY, SLOT, INTO) \
    COL(1, Flag, col1)                                         \
    COL(2, Text, col2)
GADGET_DEFINE_RECORD(Direct)

// DirectInfo
#define GADGET_COLUMNS_DirectInfo(COL, RUNTIME, ARRAY, SLOT, INTO)                \
    COL(1, Flag, blocking)       /* blocking: later steps wait for this one */    \
    COL(2, Integer, direction)   /* direction number the record belongs to */     \
    COL(3, Integer, col3)                                                         \
    COL(4, Integer, number)      /* number played: music, sound or effect */      \
    COL(5, Integer, secondValue) /* second value passed to effects */             \
    COL(6, Integer, delay)       /* delay in frames after the direction starts */ \
    COL(7, Text, stepKind)       /* step kind: "BGM", "SE", "ME" or "EFFECT" */   \
    COL(8, Text, col8)
GADGET_DEFINE_RECORD(DirectInfo)

// clang-format on
