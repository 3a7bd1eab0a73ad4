// The example apps of web/examples/ served for the browser tests: the
// examples at /, the package's entries and module at /gridroute/, as the
// playground's server serves them.
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {playgroundFolders, startServer} from '../../../web/serve.mjs';

const examplesDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'web', 'examples');

export function startExamplesServer() {
    const packageFolders = playgroundFolders.filter(([prefix]) => prefix.startsWith('/gridroute/'));
    return startServer(0, [...packageFolders, ['/', examplesDir]]);
}

// A page that collects every error logged or thrown on it in `problems`.
export async function watchedPage(browser, viewport = {width: 1280, height: 900}) {
    const page = await browser.newPage({viewport});
    const problems = [];
    page.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
    });
    page.on('pageerror', (error) => problems.push(error.message));
    return {page, problems};
}
