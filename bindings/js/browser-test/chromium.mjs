// Headless Chromium for the browser tests, driven by playwright-core: the
// executable from $CHROMIUM_PATH or the PATH, never a downloaded one.
import {accessSync, constants} from 'node:fs';
import {delimiter, join} from 'node:path';

import {chromium} from 'playwright-core';

function findChromium() {
    if (process.env.CHROMIUM_PATH) return process.env.CHROMIUM_PATH;
    for (const folder of (process.env.PATH ?? '').split(delimiter)) {
        for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
            try {
                accessSync(join(folder, name), constants.X_OK);
                return join(folder, name);
            } catch {
                // not in this folder
            }
        }
    }
    throw new Error('no Chromium on the PATH; set CHROMIUM_PATH to its executable');
}

export function launchChromium() {
    // Without network of its own: no background connections, no updates.
    const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync'];
    // Chromium refuses to start as root inside its sandbox.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    return chromium.launch({executablePath: findChromium(), args});
}
