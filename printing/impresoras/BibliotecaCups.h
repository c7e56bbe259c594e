#pragma once

#include <cups/cups.h>

// The few calls of the print system the printer check needs, reached through
// the library loaded when the first printer is looked at: linking it would
// load it, and the dozen libraries it brings, at every start of the program.
class BibliotecaCups
{
public:
    // Null when the print system's library cannot be loaded.
    static const BibliotecaCups *cargar();

    cups_dest_t *(*cupsGetNamedDest)(http_t *, const char *, const char *) = nullptr;
    void (*cupsFreeDests)(int, cups_dest_t *) = nullptr;
    cups_dinfo_t *(*cupsCopyDestInfo)(http_t *, cups_dest_t *) = nullptr;
    void (*cupsFreeDestInfo)(cups_dinfo_t *) = nullptr;
    const char *(*cupsGetOption)(const char *, int, cups_option_t *) = nullptr;
    ipp_attribute_t *(*cupsFindDestDefault)(http_t *, cups_dest_t *, cups_dinfo_t *, const char *) = nullptr;
    ipp_attribute_t *(*cupsFindDestSupported)(http_t *, cups_dest_t *, cups_dinfo_t *, const char *) = nullptr;
    ipp_tag_t (*ippGetValueTag)(ipp_attribute_t *) = nullptr;
    int (*ippGetResolution)(ipp_attribute_t *, int, int *, ipp_res_t *) = nullptr;
    int (*ippGetInteger)(ipp_attribute_t *, int) = nullptr;
    int (*ippGetCount)(ipp_attribute_t *) = nullptr;

private:
    BibliotecaCups() = default;
};
