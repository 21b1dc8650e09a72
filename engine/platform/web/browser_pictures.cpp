// The browser decodes the pictures (createImageBitmap, off the page's thread), a 2D canvas hands
// back their pixels, and each becomes a PNG whose rows are unfiltered and whose zlib stream is
// made of stored blocks: a valid PNG, with its checksums, that decodes by copying.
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
    const adler32 = function(bytes) {
        let a = 1;
        let b = 0;
        for (let i = 0; i < bytes.length;) {
            // The most bytes the sums take before they must be reduced.
            const end = Math.min(i + 5552, bytes.length);
            for (; i < end; i++) {
                a += bytes[i];
                b += a;
            }
            a %= 65521;
            b %= 65521;
        }
        return ((b << 16) | a) >>> 0;
    };
    const png = function(width, height, rgba) {
        const stride = width * 4;
        const rows = new Uint8Array((stride + 1) * height);
        for (let y = 0; y < height; y++) {
            rows.set(rgba.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
        }
        const blocks = Math.max(1, Math.ceil(rows.length / 65535));
        const idat = 2 + rows.length + 5 * blocks + 4;
        const out = new Uint8Array(8 + (12 + 13) + (12 + idat) + 12);
        const view = new DataView(out.buffer);
        out.set([ 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a ]);
        let at = 8;
        const chunk = function(type, length, fill) {
            view.setUint32(at, length);
            for (let i = 0; i < 4; i++) {
                out[at + 4 + i] = type.charCodeAt(i);
            }
            fill(at + 8);
            view.setUint32(at + 8 + length, crc32(out, at + 4, at + 8 + length));
            at += 12 + length;
        };
        chunk('IHDR', 13, (p) => {
            view.setUint32(p, width);
            view.setUint32(p + 4, height);
            out[p + 8] = 8;  // bits per channel
            out[p + 9] = 6;  // RGBA
        });
        chunk('IDAT', idat, (p) => {
            out[p] = 0x78;
            out[p + 1] = 0x01;
            let q = p + 2;
            for (let k = 0; k < rows.length; k += 65535) {
                const length = Math.min(65535, rows.length - k);
                out[q] = k + length >= rows.length ? 1 : 0;
                view.setUint16(q + 1, length, true);
                view.setUint16(q + 3, ~length & 0xffff, true);
                out.set(rows.subarray(k, k + length), q + 5);
                q += 5 + length;
            }
            view.setUint32(q, adler32(rows));
        });
        chunk('IEND', 0, () => {});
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
