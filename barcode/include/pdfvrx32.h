#pragma once

// The two functions of the barcode library libpdfvrx32.so. The program does
// not link the library: it loads it at run time and resolves these names.
//
// Texts are zero-terminated single-byte strings (Windows-1252); a text ends
// at its first zero byte. Integers are 16-bit signed. On x86-64 Linux there is
// a single calling convention, so nothing more is needed to match callers.

#include <stdint.h>

#if defined(PDFVRX32_COMPILANDO)
#define PDFVRX32_EXPORTA __attribute__((visibility("default")))
#else
#define PDFVRX32_EXPORTA
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Results of CREARPDF.
enum {
    PDFVRX32_PDF_CORRECTO = 0,            // image made; both sizes set
    PDFVRX32_PDF_COLUMNAS = 1,            // columns below 1
    PDFVRX32_PDF_NO_CABE = 2,             // the payload does not fit a symbol of that
                                          // many columns (at most 90 rows and 928
                                          // codewords, error correction included)
    PDFVRX32_PDF_IMAGEN = 3,              // the image could not be written
    PDFVRX32_PDF_AJUSTES = 4,             // the encoder refused the settings (more
                                          // than 30 columns) or failed otherwise
    PDFVRX32_PDF_SALIDA = 5,              // the output could not be created: the
                                          // file cannot be opened, or no file name
                                          // was given (there is no clipboard here)
    PDFVRX32_PDF_RESOLUCION_BAJA = 6,     // resolution below 300 dpi
    PDFVRX32_PDF_SIN_RESOLUCION = 7,      // resolution 0 and no readable default
                                          // printer resolution
    PDFVRX32_PDF_DETALLES = 8             // the symbol's size could not be measured
                                          // (kept for callers; not produced here)
};

// Output kinds of CREARPDF. Any other value writes a BMP file.
enum {
    PDFVRX32_SALIDA_BMP = 0,              // BMP file (needs a file name)
    PDFVRX32_SALIDA_EMF = 1,              // Enhanced Metafile
    PDFVRX32_SALIDA_TIFF = 2,             // TIFF, 1 bit, uncompressed
    PDFVRX32_SALIDA_PCX = 3,              // PCX, 1 bit, RLE
    PDFVRX32_SALIDA_BMP_FICHERO = 4       // BMP file
};

// Makes a PDF417 "dot cloud" of the packed text (tag "VRXC01E01" followed by
// the scrambled HE3/HE0 block, see README.md).
//   texto        text to encode
//   columnas     data columns of the symbol (1 to 30); rows are automatic
//   resolucion   printer resolution in dpi; 0 reads the default printer's
//   tipoSalida   output kind (PDFVRX32_SALIDA_*)
//   fichero      file to write; a null pointer answers PDFVRX32_PDF_SALIDA
//   tamano6      receives the picture's height in tenths of a millimetre
//   tamano7      receives the picture's width in tenths of a millimetre
//                (quiet zone included; sizes at the effective resolution)
// Returns a PDFVRX32_PDF_* code; both sizes are 0 on every failure.
PDFVRX32_EXPORTA int16_t CREARPDF(const char *texto, int16_t columnas, int16_t resolucion,
                                  int16_t tipoSalida, const char *fichero,
                                  int16_t *tamano6, int16_t *tamano7);

// Results of CREARBARRA besides 0 (image written) and k >= 1 (the k-th
// character of the text has no Code 39 pattern; nothing is written).
enum {
    PDFVRX32_BARRA_CORRECTO = 0,
    PDFVRX32_BARRA_PORTAPAPELES = -1,     // no file name: there is no clipboard here
    PDFVRX32_BARRA_FICHERO = -2           // the file could not be written
};

// Draws the text as Code 39 ("*" start and stop, lower case folded to upper
// case) into a 1-pixel-high black and white bitmap, 16 pixels per character,
// and writes it to the file as a BMP.
PDFVRX32_EXPORTA int16_t CREARBARRA(const char *texto, const char *fichero);

// Types for callers that resolve the functions at run time.
typedef int16_t (*PDFVRX32_CrearPdf)(const char *, int16_t, int16_t, int16_t, const char *,
                                     int16_t *, int16_t *);
typedef int16_t (*PDFVRX32_CrearBarra)(const char *, const char *);

#ifdef __cplusplus
}
#endif
