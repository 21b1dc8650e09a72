// The browser decodes the pictures (createImageBitmap, off the page's thread), a 2D canvas hands
// back their pixels, and each becomes a PNG whose rows are unfiltered and whose zlib stream is
// made of stored blocks: a PNG that decodes by copying.
#include "engine/platform/web/browser_pictures.h"

#include <emscripten.h>

#include <utility>

// The page's side is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, web_decode_pictures, (const char* folder), {
    const dir = UTF8ToString(folder);
    let names = [];
    try {
        names = FS.readdir(dir).filter((name) => name.endsWith('.webp'));
    } catch (error) {
        // No such folder: nothing to decode.
    }
    const table = new Int32Array(256);
    for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) {
            c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        }
        table[n] = c;
    }
    const crc32 = function(bytes, start, end) {
        let c = -1;
        for (let i = start; i < end; i++) {
            c = table[(c ^ bytes[i]) & 255] ^ (c >>> 8);
        }
        return ~c >>> 0;
    };
    // The header's and the end's checksums are real; the image data's (its chunk's CRC and the
    // zlib stream's Adler-32) are left zero, as computing them would cost more than all the rest:
    // the file never leaves the page's memory, and the engine's decoder does not check them.
    const png = function(width, height, rgba) {
        const stride = width * 4;
        const raw = (stride + 1) * height;  // each row after its filter byte (0: none)
        const blocks = Math.max(1, Math.ceil(raw / 65535));
        const idat = 2 + raw + 5 * blocks + 4;
        const out = new Uint8Array(8 + (12 + 13) + (12 + idat) + 12);
        const view = new DataView(out.buffer);
        out.set([ 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a ]);
        let at = 8;
        const chunk = function(type, length, fill, checked) {
            view.setUint32(at, length);
            for (let i = 0; i < 4; i++) {
                out[at + 4 + i] = type.charCodeAt(i);
            }
            fill(at + 8);
            view.setUint32(at + 8 + length, checked ? crc32(out, at + 4, at + 8 + length) : 0);
            at += 12 + length;
        };
        chunk('IHDR', 13, (p) => {
            view.setUint32(p, width);
            view.setUint32(p + 4, height);
            out[p + 8] = 8;  // bits per channel
            out[p + 9] = 6;  // RGBA
        }, true);
        // The rows go straight into stored blocks of at most 65535 bytes, each behind its 5-byte
        // header; a row may run on into the next block.
        chunk('IDAT', idat, (p) => {
            out[p] = 0x78;
            out[p + 1] = 0x01;
            const start = p + 2;
            const place = (k) => start + 5 * (Math.floor(k / 65535) + 1) + k;
            for (let k = 0; k < raw; k += 65535) {
                const length = Math.min(65535, raw - k);
                const q = place(k) - 5;
                out[q] = k + length >= raw ? 1 : 0;
                view.setUint16(q + 1, length, true);
                view.setUint16(q + 3, ~length & 0xffff, true);
            }
            for (let y = 0; y < height; y++) {
                // The filter byte stays 0; the row's pixels follow it, split where a block ends.
                let k = y * (stride + 1) + 1;
                let from = y * stride;
                const end = from + stride;
                while (from < end) {
                    const room = 65535 - (k % 65535);
                    const length = Math.min(room, end - from);
                    out.set(rgba.subarray(from, from + length), place(k));
                    from += length;
                    k += length;
                }
            }
        }, false);
        chunk('IEND', 0, () => {}, true);
        return out;
    };
    const canvas = typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(1, 1)
                                                          : document.createElement('canvas');
    const context = canvas.getContext('2d', {willReadFrequently : true});
    const decode = function(name) {
        const path = dir + '/' + name;
        const blob = new Blob([FS.readFile(path)], {type : 'image/webp'});
        return createImageBitmap(blob, {colorSpaceConversion : 'none'})
            .then((bitmap) => {
                const width = bitmap.width;
                const height = bitmap.height;
                // A canvas given a size is cleared.
                canvas.width = width;
                canvas.height = height;
                context.drawImage(bitmap, 0, 0);
                bitmap.close();
                const pixels = context.getImageData(0, 0, width, height).data;
                FS.writeFile(path.slice(0, -'.webp'.length) + '.png', png(width, height, pixels));
                FS.unlink(path);
            })
            .catch((error) => console.error('E/web: the browser cannot decode ' + path + ': ' + error));
    };
    Promise.all(names.map(decode)).then(() => Module._tandrelle_web_pictures_decoded());
});
// clang-format on

namespace engine {

namespace {

std::function<void()>& whenDecoded() {
    static std::function<void()> done;
    return done;
}

}  // namespace

void decodePicturesInBrowser(const std::string& folder, std::function<void()> done) {
    whenDecoded() = std::move(done);
    web_decode_pictures(folder.c_str());
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void tandrelle_web_pictures_decoded() {
    std::function<void()> done = std::move(engine::whenDecoded());
    engine::whenDecoded() = nullptr;
    if (done) {
        done();
    }
}
