/*
 * Maps errno values to fixed Spanish texts and falls back to the C library's strerror for any
 * value not listed.
 */
#include "common/SystemError.h"

#include <cerrno>
#include <cstring>

namespace tolv {

std::string SystemErrorText(int error) {
  switch (error) {
    // The accented letters are single-byte escapes in the code page the program writes
    // (common/Win1252.h), so each text is one byte per letter, not UTF-8.
    case EPERM: return "Operaci\xF3n no permitida";
    case ENOENT: return "No existe el archivo o el directorio";
    case EINTR: return "Llamada al sistema interrumpida";
    case EIO: return "Error de entrada/salida";
    case ENXIO: return "No existe el dispositivo o la direcci\xF3n";
    case EBADF: return "Descriptor de archivo incorrecto";
    case EAGAIN: return "Recurso no disponible temporalmente";
    case ENOMEM: return "No hay memoria suficiente";
    case EACCES: return "Permiso denegado";
    case EBUSY: return "Dispositivo o recurso ocupado";
    case EEXIST: return "El archivo ya existe";
    case EXDEV: return "Enlace entre dispositivos no v\xE1lido";
    case ENODEV: return "No existe el dispositivo";
    case ENOTDIR: return "No es un directorio";
    case EISDIR: return "Es un directorio";
    case EINVAL: return "Argumento no v\xE1lido";
    case ENFILE: return "Demasiados archivos abiertos en el sistema";
    case EMFILE: return "Demasiados archivos abiertos";
    case ETXTBSY: return "Archivo de texto ocupado";
    case EFBIG: return "Archivo demasiado grande";
    case ENOSPC: return "No queda espacio en el dispositivo";
    case ESPIPE: return "B\xFAsqueda ilegal";
    case EROFS: return "Sistema de archivos de s\xF3lo lectura";
    case EMLINK: return "Demasiados enlaces";
    // The literal is split because a hex escape takes every hex digit that follows it, so "\xEDa"
    // would be read as one escape and lose the letter.
    case EPIPE: return "Tuber\xED" "a rota";
    case ENAMETOOLONG: return "Nombre de archivo demasiado largo";
    case ENOTEMPTY: return "El directorio no est\xE1 vac\xEDo";
    case ELOOP: return "Demasiados niveles de enlaces simb\xF3licos";
    case EDQUOT: return "Se ha excedido la cuota de disco";
    case ESTALE: return "Manejador de archivo NFS obsoleto";
    case ECANCELED: return "Operaci\xF3n cancelada";
    // The returned text is copied into the string at once, before a later strerror call can reuse
    // its buffer; its language follows the C library's locale, so values missing from the list may
    // not read in Spanish.
    default: return std::strerror(error);
  }
}

}  // namespace tolv
